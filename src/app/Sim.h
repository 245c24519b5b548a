#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/OutsideServices.h"

namespace app {

struct SimOptions {
  // So that callers can still give the first three alone ({2.0, 1, 60}).
  SimOptions(double seconds_ = 0, uint64_t seed_ = 1, int framesPerSecond_ = 60)
      : seconds(seconds_), seed(seed_), framesPerSecond(framesPerSecond_) {}

  double seconds;
  uint64_t seed;
  int framesPerSecond;
  // The scripted player: "idle" (no taps), "tapper" (taps the head of every queue and the
  // places in treatment, takes every reward) or "greedy" (taps like the tapper and buys the
  // upgrade with the best return it can afford, opens places, collects the house banks).
  std::string bot = "idle";
  // Hours the player stays away after the run: the game quits, the clock moves on this much and
  // the game starts again for kAwaySeconds, so that the offline offer shows; 0: no second start.
  double awayHours = 0;
  static constexpr double kAwaySeconds = 60;
  // A CSV file for the progress rows; empty: none.
  std::string reportPath;
  // Game seconds between two progress rows.
  double reportEverySeconds = 600;
  // The outside services the game runs with (desktop, or a simulated phone).
  platform::OutsideServiceOptions outside;
  // A save to start from (read into memory, never written); empty: a new game.
  std::string savePath;
  // Whether the player watches advertisements to the end: "never" (it declines every advertised
  // offer) or "always" (it takes them all).
  std::string ads = "never";
  // How far the device clock runs ahead of network time, in hours (negative: behind). The run's
  // network time comes from its own clock, never from the network.
  double clockOffsetHours = 0;
  // A new save file the final state is written to after the run; empty: none. An existing file
  // is refused unless `replaceSave`.
  std::string saveToPath;
  bool replaceSave = false;
};

// The player's progress at one moment of the run.
struct SimRow {
  double gameSeconds = 0;
  int level = 0;
  std::string money;  // the record's amount text
  double income = 0;  // the income figure: one entry fee of every open floor
  int floorsOpen = 0;
  int upgrades = 0;             // upgrade levels bought, floors and spa
  double bank0 = 0, bank1 = 0;  // the house banks not yet paid out
  double offline = 0;           // the offline earnings offered at this start
  double bonusSeconds = 0;      // game seconds so far with a boost or an auto-tapper running
  double rewardIncome = 0;      // money paid so far by the rewards and the flying bonus
};

struct SimResult {
  int64_t frames = 0;
  int64_t fixedSteps = 0;
  double gameSeconds = 0;
  int64_t taps = 0;
  std::vector<SimRow> rows;
  bool reportWritten = true;
  bool saveRead = true;  // false: the save to start from could not be read (nothing ran)
  // False: --save-to was refused before the run (nothing ran) or could not be written after it.
  bool saveWritten = true;
};

// Runs the game's scene headless at full speed with a fixed frame time and a scripted player,
// prints a progress row every reportEverySeconds of game time and what ran, and writes the rows
// to the CSV file when one is given (a file that cannot be written is one line on `err`). With
// awayHours the game quits after the run and starts again that much later on the game clock;
// one more row, at the end of the second start, shows what the return found (its seconds count the
// time away). With
// saveToPath the final state, after the game quit as the application would, becomes a new save
// file there; the run's clock then ends at the moment of writing, so the times it saved are the
// machine's.
SimResult RunSim(const SimOptions& options, std::ostream& out);
SimResult RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
