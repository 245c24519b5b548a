#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "rewards/BonusDescription.h"

class RouletteGame;

// One of the wheel's six sectors: its prize, shown as one of four pictures with its amount
// (indexed 0 money, 1 auto-tap, 2 boost, 3 free spin; a label shows with its picture). When its
// slot wins, it puts its prize on the win card.
class RouletteFreeSlot : public engine::Component {
 public:
  std::array<engine::Ref<engine::GameObject>, 4> bonusGOs;
  std::array<engine::Ref<engine::Text>, 4> descriptionText;
  BonusDescription bonusDescription;

  void SetType(const BonusDescription& description);
  // Shows the prize on the roulette's win card.
  void Choose(RouletteGame& game);
  // The picture index of a prize type; -1 for a star wave.
  static int IndexOf(BonusType type);
};
