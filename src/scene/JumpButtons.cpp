/*
 * Moves the level-jump buttons onto the floors they open. LateUpdate goes through the buttons the
 * economy controller holds, asks FloorFor for the floor matching a shown button's place in the
 * list, and reparents the button to the canvas of that floor's pill. The button's parent serves as
 * the memory: once it is that canvas, nothing more is done until the matching floor changes.
 */
#include "scene/JumpButtons.h"

#include <optional>

#include "ads/RemoteConfig.h"
#include "economy/GameController.h"
#include "economy/LocationScript.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "floors/FloorTraits.h"
#include "floors/stageController.h"
#include "state/Stats.h"

namespace scene {

int JumpButtons::FloorFor(int index) {
  GameController* gc = GameController::instance();
  if (!gc) return -1;
  // A jump from a level ending in levelAdsFloorOpen lands on the next multiple of ten.
  const int lands = 10 * (index + 1);
  // Index 2, for example, lands on level 30; a floor matches only if it opens at exactly that
  // level.
  const int second = RemoteConfig::remoteData.openSecondSpaLevel;
  int best = -1;
  for (int n = 0; n < Stats::kFloors && n < static_cast<int>(gc->stageControllers.size()); ++n) {
    std::optional<int> level = FloorTraits::Of(n).OpenLevel(second);
    const stageController* sc = gc->stageControllers[static_cast<size_t>(n)].Get();
    if (!level || *level != lands || !sc || sc->placesOpened > 0) continue;
    if (best < 0) best = n;
    // The house on screen wins at once; otherwise the first match, the lowest floor, is kept.
    if (sc->houseId == LocationScript::HouseId) return n;
  }
  return best;
}

void JumpButtons::LateUpdate() {
  GameController* gc = GameController::instance();
  if (!gc) return;
  for (size_t k = 0; k < gc->adsLvlUpButtons.size(); ++k) {
    engine::Button* button = gc->adsLvlUpButtons[k].Get();
    if (!button || !button->gameObject().activeSelf()) continue;
    int floor = FloorFor(static_cast<int>(k));
    if (floor < 0) continue;
    const stageController* sc = gc->stageControllers[static_cast<size_t>(floor)].Get();
    const engine::Image* pill = sc ? sc->textBg.Get() : nullptr;
    engine::GameObject* canvas = pill ? pill->gameObject().parent() : nullptr;
    if (!canvas) continue;
    engine::GameObject& o = button->gameObject();
    if (o.parent() == canvas) continue;
    o.SetParent(canvas, false);
    // Over the pill, last of the canvas's elements so that it takes the taps on the lock overlay.
    const engine::RectTransform* at = pill->gameObject().rectTransform();
    engine::RectTransform* rt = o.rectTransform();
    // The parent has changed, so size and position are set anew, taking the pill's anchor and
    // position.
    rt->Place(at->anchorMin(), kSize, at->anchoredPosition());
  }
}

}  // namespace scene
