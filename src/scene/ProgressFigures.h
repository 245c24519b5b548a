#pragma once

namespace scene {

// The progression's figures of the running game, for the headless runner's report.
struct ProgressFigures {
  // Upgrade levels bought so far: every floor's entry fee, personnel and capacity, and the spa's
  // two upgrades.
  int upgrades = 0;
  // The two house banks, not yet paid out.
  double bank0 = 0, bank1 = 0;
  // The offline earnings offered at this start (0 when none was).
  double offline = 0;
};

// Read from the record and the active scene's components.
ProgressFigures ReadProgressFigures();

}  // namespace scene
