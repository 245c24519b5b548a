#include "scene/TapperBot.h"

#include <optional>
#include <string_view>

#include "economy/GameController.h"
#include "economy/Utility.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "floors/stageMan.h"
#include "scene/GameWorld.h"
#include "ui/PanelBase.h"

namespace scene {
namespace {

engine::GameObject* FindIn(engine::GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (engine::GameObject* child : root.children())
    if (engine::GameObject* found = FindIn(*child, name)) return found;
  return nullptr;
}

}  // namespace

bool TapperBot::Act() {
  engine::Scene& scene = world_.scene();
  double now = static_cast<double>(scene.time().timeMicros) / 1e6;
  if (now < nextTap_) return false;
  // The level-up card and the floor announcement are drawn over the reward panels: they go first.
  if (rewards_.CloseAdScreen(now) || TakeOpenPanel(now) || rewards_.Act(now) || SendHead() ||
      HurryTreatment()) {
    nextTap_ = now + kTapInterval;
    return true;
  }
  nextTap_ = now + kLookInterval;
  return false;
}

bool TapperBot::TapButton(engine::GameObject* panel, const char* buttonName) {
  engine::GameObject* o = panel ? FindIn(*panel, buttonName) : nullptr;
  engine::RectTransform* rt = o ? o->rectTransform() : nullptr;
  if (!rt) return false;
  world_.input().TapCanvas(rt->CanvasRect().center());
  return true;
}

bool TapperBot::TakeOpenPanel(double now) {
  GameController* gc = GameController::instance();
  engine::Animator* levelUp = gc ? gc->levelUpPanel.Get() : nullptr;
  PanelBase* announcement = nullptr;
  if (engine::GameObject* o = gc ? gc->OpenStagePanel.Get() : nullptr)
    announcement = o->GetComponent<PanelBase>();
  bool levelUpOpen = levelUp && levelUp->GetBool("isOpen");
  bool announced = announcement && announcement->panelIsOpen;
  if (!levelUpOpen && !announced) {
    panelSince_ = -1;
    return false;
  }
  if (panelSince_ < 0) panelSince_ = now;
  if (now - panelSince_ < kPanelSettle) return false;
  panelSince_ = -1;
  if (levelUpOpen) return TapButton(&levelUp->gameObject(), "CloseButton");
  return TapButton(&announcement->gameObject(), "OpenStageOkButton");
}

std::vector<stageController*> TapperBot::OpenFloors() const {
  std::vector<stageController*> floors;
  if (GameController* gc = GameController::instance())
    for (auto& ref : gc->stageControllers)
      if (stageController* sc = ref.Get(); sc && sc->placesOpened > 0) floors.push_back(sc);
  return floors;
}

bool TapperBot::TapFirst(
    const std::function<std::vector<engine::Vector3>(stageController&)>& pick) {
  if (Utility::isActive) return false;
  auto floors = OpenFloors();
  for (size_t k = 0; k < floors.size(); ++k) {
    size_t at = (cursor_ + k) % floors.size();
    // A point that a button over the world would take is left for one that reaches the world:
    // a thumb that means the visitor does not press an advertised offer lying on it.
    for (const engine::Vector3& p : pick(*floors[at])) {
      if (world_.input().UiTakesWorldTap({p.x, p.y})) continue;
      world_.input().TapWorld({p.x, p.y});
      cursor_ = (at + 1) % floors.size();
      return true;
    }
  }
  return false;
}

bool TapperBot::SendHead() {
  return TapFirst([](stageController& sc) -> std::vector<engine::Vector3> {
    if (sc.moveTarget.empty() || sc.tipsLvl > 1 || sc.isVip) return {};
    for (auto& ref : sc.queueList) {
      stageMan* man = ref.Get();
      if (!man || man->posNum != 1 || man->isPress || man->target) continue;
      // The body first, then the head, then the legs.
      engine::Vector3 feet = man->transform().position();
      return {feet + engine::Vector3{0, 0.6f, 0}, feet + engine::Vector3{0, 1.1f, 0},
              feet + engine::Vector3{0, 0.2f, 0}};
    }
    return {};
  });
}

bool TapperBot::HurryTreatment() {
  return TapFirst([](stageController& sc) -> std::vector<engine::Vector3> {
    for (auto& ref : sc.places) {
      spaController* place = ref.Get();
      if (!place || !place->isWash || !(place->washTime > 0)) continue;
      if (!place->boxCollider2D || !place->boxCollider2D->enabled()) continue;
      engine::Vector3 c = place->transform().position();
      return {c, c + engine::Vector3{0, 0.25f, 0}, c - engine::Vector3{0, 0.25f, 0}};
    }
    return {};
  });
}

}  // namespace scene
