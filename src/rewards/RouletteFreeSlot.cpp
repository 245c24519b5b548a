/*
 * Maps a prize type to an index that picture, label and win icon share, first to dress the sector
 * and later to copy its label to the win card. SetType must come before Choose, which reads the
 * stored description.
 */
#include "rewards/RouletteFreeSlot.h"

#include "economy/Utility.h"
#include "engine/Image.h"
#include "engine/NumberFormat.h"
#include "rewards/RouletteGame.h"

int RouletteFreeSlot::IndexOf(BonusType type) {
  switch (type) {
    case BonusType::Money:
      return 0;
    case BonusType::AutoClick:
      return 1;
    case BonusType::Boost:
      return 2;
    case BonusType::FreeSpin:
      return 3;
    case BonusType::Vip:
      return -1;
  }
  return -1;
}

void RouletteFreeSlot::SetType(const BonusDescription& description) {
  bonusDescription = description;
  // Clearing all four first means a sector that changes type keeps no old picture; a type without
  // an index, such as Vip, leaves it blank.
  for (size_t i = 0; i < bonusGOs.size(); ++i) {
    if (engine::GameObject* o = bonusGOs[i].Get()) o->SetActive(false);
    if (engine::Text* t = descriptionText[i].Get()) t->gameObject().SetActive(false);
  }
  int i = IndexOf(description.type);
  if (i < 0) return;
  size_t k = static_cast<size_t>(i);
  if (engine::GameObject* o = bonusGOs[k].Get()) o->SetActive(true);
  engine::Text* label = descriptionText[k].Get();
  if (!label) return;
  label->gameObject().SetActive(true);
  label->text = description.type == BonusType::Money
                    ? Utility::FormatAmount(BonusDescription::GetMoneyRewardValue())
                    : engine::ToText(static_cast<int>(description.effect));
}

void RouletteFreeSlot::Choose(RouletteGame& game) {
  int i = IndexOf(bonusDescription.type);
  if (i < 0) return;
  for (size_t k = 0; k < game.winIcons.size(); ++k)
    if (engine::Image* icon = game.winIcons[k].Get())
      icon->gameObject().SetActive(static_cast<int>(k) == i);
  // Money is worked out again at the win, since the label may date from when the panel opened; the
  // copy below must come after it.
  if (bonusDescription.type == BonusType::Money) SetType(bonusDescription);
  engine::Text* label = descriptionText[static_cast<size_t>(i)].Get();
  if (engine::Text* value = game.winValueText.Get()) value->text = label ? label->text : "";
  bool seconds =
      bonusDescription.type == BonusType::Boost || bonusDescription.type == BonusType::AutoClick;
  if (engine::Text* unit = game.winUnitText.Get()) unit->text = seconds ? "sec" : "";
}
