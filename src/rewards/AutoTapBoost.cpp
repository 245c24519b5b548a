/*
 * Taps treatment places automatically for the floor ranges that are switched on. Floors are turned
 * into a half-open range of place indices, which is both the key in isBoostOn and the slice of
 * spaControllers and autoTapHands to work on. BoostOn stores the key, shows the hands and starts a
 * task; BoostOff removes the key and hides the hands, and the task ends when it next wakes and
 * misses the key.
 */
#include "rewards/AutoTapBoost.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "floors/spaController.h"

void AutoTapBoost::Initialize() {
  isBoostOn.clear();
  autoTapHands.clear();
  for (auto& ref : spaControllers) {
    spaController* place = ref.Get();
    engine::GameObject* hand =
        place ? scene().Instantiate(autoTapHandTemplate, place->transform().position(), 0,
                                    &place->gameObject())
              : nullptr;
    if (hand) {
      for (auto* r : hand->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->sortingLayer = "spa";
      hand->SetActive(false);
    }
    // A place without a hand still gets an empty entry, so index i means the same place in
    // autoTapHands and spaControllers.
    autoTapHands.emplace_back(hand);
  }
}

std::pair<int, int> AutoTapBoost::Range(int min, int max) const {
  // With placesPerFloor {3, 4, 2}, floors 1 to 2 skip 3 places and cover 6, giving {3, 9}; the end
  // is exclusive.
  int first = 0, count = 0;
  for (int f = 0; f < static_cast<int>(placesPerFloor.size()); ++f) {
    int n = placesPerFloor[static_cast<size_t>(f)];
    if (f < min) first += n;
    if (f >= min && f <= max) count += n;
  }
  return {first, first + count};
}

void AutoTapBoost::ShowHands(int first, int end, bool shown) {
  int last = std::min(end, static_cast<int>(autoTapHands.size()));
  for (int i = std::max(first, 0); i < last; ++i)
    if (engine::GameObject* hand = autoTapHands[static_cast<size_t>(i)].Get())
      hand->SetActive(shown);
}

void AutoTapBoost::BoostOn(int min, int max) {
  auto range = Range(min, max);
  isBoostOn.insert(range);
  ShowHands(range.first, range.second, true);
  StartTask(TapTips(range.first, range.second));
}

void AutoTapBoost::BoostOff(int min, int max) {
  auto range = Range(min, max);
  isBoostOn.erase(range);
  ShowHands(range.first, range.second, false);
}

engine::Task AutoTapBoost::TapTips(int first, int end) {
  for (;;) {
    co_await engine::Seconds(kTapInterval);
    if (!isBoostOn.count({first, end})) co_return;
    int last = std::min(end, static_cast<int>(spaControllers.size()));
    for (int i = std::max(first, 0); i < last; ++i)
      if (spaController* place = spaControllers[static_cast<size_t>(i)].Get()) place->TipsTap();
  }
}
