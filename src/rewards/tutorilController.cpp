#include "rewards/tutorilController.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "ui/ElementState.h"

namespace {

using element::SetShown;
using element::Shown;

// A highlight rides on its button: drawn with it, over it, wherever the button's panel shows it.
// Its fingertip (the pivot) points at the button, `offset` from the centre.
void MoveOnto(const engine::Ref<engine::RectTransform>& highlight,
              const engine::Ref<engine::Button>& button, engine::Vector2 offset = {0, 0}) {
  engine::RectTransform* rt = highlight.Get();
  engine::Button* b = button.Get();
  if (!rt || !b) return;
  rt->gameObject().SetParent(&b->gameObject(), false);
  rt->gameObject().SetAsLastSibling();
  rt->SetAnchors({0.5f, 0.5f});
  rt->SetAnchoredPosition(offset);
}

}  // namespace

void tutorilController::ShowHand(bool show) { SetShown(handObj, show); }

void tutorilController::Start() {
  MoveOnto(placeButtonR, placeButton);
  MoveOnto(managerButtonR, managerButton);
  MoveOnto(closeButtonR, closeButton, {-40, -20});  // at the screen's edge: the hand hangs inside
  MoveOnto(levelUpButtom, lvlButton);
  engine::RegisteredSingleton<tutorilController>::Register(*this);
  RegisterSteps();
  Stats& s = Stats::getInstanse();
  if (s.firstLaunch == 1) {
    isTutor = true;
    StartTask(Tutor());
    s.firstLaunch = 0;
    PrefsStore::SetInt("firstLaunch", 0);
    PrefsStore::Save();
  } else {
    isTutor = false;
  }
}

void tutorilController::MoveHand(engine::Vector2 world) {
  hand_ = world;
  PlaceHand();
}

void tutorilController::LateUpdate() {
  if (Shown(handObj)) PlaceHand();
}

void tutorilController::PlaceHand() {
  engine::GameObject* hand = handObj.Get();
  engine::RectTransform* rt = hand ? hand->rectTransform() : nullptr;
  engine::GameObject* parent = hand ? hand->parent() : nullptr;
  engine::RectTransform* area = parent ? parent->rectTransform() : nullptr;
  engine::Camera* cam = engine::Camera::Main(scene());
  if (!rt || !area || !cam) return;
  engine::Vector3 v = cam->WorldToViewportPoint({hand_.x, hand_.y, 0});
  engine::Rect r = area->CanvasRect();
  rt->SetAnchors({0, 0});
  rt->SetAnchoredPosition({v.x * r.width, v.y * r.height});
}

engine::Task tutorilController::Tutor() {
  while (isTutor) {
    const Stats& s = Stats::getInstanse();
    switch (step) {
      case 0:
        if (!Shown(handObj)) {
          co_await engine::Seconds(2);
          // A visitor tapped meanwhile has moved the tutorial on: the hand stays as it left it.
          if (step != 0 || !isTutor) break;
          ShowHand(true);
          if (engine::GameObject* hand = handObj.Get())
            hand->transform().SetLocalRotationZ(kHandAngle);
        } else if (hand_.x != clientPosition.x && hand_.y != clientPosition.y) {
          MoveHand(clientPosition);
        }
        break;
      case 1:
        if (hand_.x != saunaPosition.x && hand_.y != saunaPosition.y) {
          co_await engine::Seconds(0.3f);
          MoveHand(saunaPosition);
        }
        break;
      case 2:
        MoveHand(buttonPossition);
        break;
      case 3:
        ShowHand(false);
        co_await engine::Seconds(0.7f);
        // Only while still at this step: a purchase or a closing meanwhile has decided already
        // (closing the panel here ends the tutorial; a late "step 4" must not undo that).
        if (step != 3 || !isTutor) break;
        if (Stats::getInstanse().stage(0).TipsLvl == 1)
          SetShown(handTips, true);
        else
          step = 4;
        break;
      case 4:
        if (s.stages[0].Capacity == 1) {
          SetShown(handCap, true);
          SetShown(handTips, false);
        } else {
          step = 5;
        }
        break;
      case 5:
        SetShown(handCap, false);
        SetShown(handTips, false);
        SetShown(handClose, true);
        break;
      case 6:
        ShowHand(true);
        SetShown(handClose, false);
        MoveHand(addPlacePosition);
        break;
      case 7:
        if (s.lvl == 1) {
          SetShown(handLvl, true);
        } else {
          ShowHand(false);
          engine::Log::Info("8");
          isTutor = false;
        }
        break;
      default:
        SetShown(handTips, false);
        SetShown(handLvl, false);
        ShowHand(false);
        SetShown(handCap, false);
        engine::Log::Info("8");
        isTutor = false;
        break;
    }
    if (isTutor) co_await engine::NextFrame();
  }
}
