/*
 * Compares the house with the selected one, switches its panel and answers by floor whether a
 * bonus runs.
 */
#include "rewards/LocationBonuses.h"

#include "economy/LocationScript.h"
#include "floors/stageController.h"

bool LocationBonuses::isSelected() const { return houseId == LocationScript::HouseId; }

void LocationBonuses::SetVisible(bool value) {
  isVisible = value;
  if (engine::GameObject* panel = mainGO.Get(); panel && panel->activeSelf() != value)
    panel->SetActive(value);
  if (!value) return;
  // Reached on every call that shows the panel, even when it was already on, so repeated calls
  // refresh the bonuses' animators.
  for (Bonus& b : bonuses) b.UpdateAnimators();
}

bool LocationBonuses::IsBonusActive(BonusType bonusType, const stageController* sc) const {
  return sc && IsBonusActive(bonusType, sc->stage);
}

bool LocationBonuses::IsBonusActive(BonusType bonusType, int floor) const {
  for (const Bonus& b : bonuses)
    if (b.bonusType == bonusType && floor >= b.affectFrom && floor <= b.affectTo) return b.isActive;
  return false;
}
