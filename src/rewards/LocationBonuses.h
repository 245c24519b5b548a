#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "rewards/Bonus.h"

class stageController;

// The timed bonuses of one house and the panel their offers and count-downs sit on. The panel
// is shown only while the house is the one on screen; the bonuses keep counting either way.
class LocationBonuses {
 public:
  engine::Ref<engine::GameObject> mainGO;
  std::vector<Bonus> bonuses;
  int houseId = 0;
  bool isVisible = false;

  // The house is the one on screen.
  bool isSelected() const;
  void InitHouseId(int id) { houseId = id; }
  // Shows or hides the panel; when shown, every bonus's offer and count-down follow its state.
  void SetVisible(bool value);
  // Among the house's bonuses of that type, the first whose floor range holds the floor decides,
  // by whether it runs; false when none holds it.
  bool IsBonusActive(BonusType bonusType, const stageController* sc) const;
  bool IsBonusActive(BonusType bonusType, int floor) const;
};
