/*
 * Turns the choices of a list of behaviours into single, paced taps. ScriptedPlayer::Act hands
 * each behaviour a BotTurn holding the world, the time and a borrowed list of blocked points, so
 * points given up on are remembered between turns. World taps go through a cover test against the
 * screen elements and may move the camera first. PanelWatch is a separate timer a behaviour can
 * keep for its own panel.
 */
#include "scene/ScriptedPlayer.h"

#include <cmath>

#include "economy/GameController.h"
#include "economy/LocationScript.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/InputSystem.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "floors/stageController.h"
#include "scene/GameWorld.h"

namespace scene {

bool BotTurn::TapElement(engine::GameObject* element) const {
  engine::RectTransform* rt = element ? element->rectTransform() : nullptr;
  if (!rt || !element->activeInHierarchy()) return false;
  world.input().TapCanvas(rt->CanvasRect().center());
  return true;
}

bool BotTurn::TapNamed(engine::GameObject* root, std::string_view name) const {
  return TapElement(root ? root->FindInChildren(name) : nullptr);
}

// Interactability is not checked: a disabled button that is on screen is tapped too, and the turn
// counts as used.
bool BotTurn::TapButton(engine::Button* button) const {
  return TapElement(button ? &button->gameObject() : nullptr);
}

namespace {

// The screen element over a world point, or null (also for a point out of view, which a tap
// reaches as if the player had scrolled there).
engine::GameObject* Cover(engine::InputSystem& input, const engine::Camera& cam,
                          engine::Vector2 at) {
  if (!cam.WorldRect().Contains(at)) return nullptr;
  engine::Vector3 v = cam.WorldToViewportPoint({at.x, at.y, 0});
  engine::Vector2 ref = engine::Canvas::kReferenceResolution;
  return input.ScreenUiAt({v.x * ref.x, v.y * ref.y});
}

}  // namespace

// A successful scroll leaves the camera where it ended; only a failed one puts it back. Without a
// camera the point is tapped directly.
bool BotTurn::TapWorld(engine::Vector3 at) const {
  engine::Vector2 point{at.x, at.y};
  engine::InputSystem& input = world.input();
  engine::Camera* cam = engine::Camera::Main(world.scene());
  // Points within 0.05 on both axes count as the same one, so a target that has barely moved stays
  // blocked.
  if (blocked)
    for (const Blocked& b : *blocked)
      if (b.until > now && std::fabs(b.point.x - point.x) < 0.05f &&
          std::fabs(b.point.y - point.y) < 0.05f)
        return false;
  if (cam && Cover(input, *cam, point)) {
    // Scroll so that the point shows at one of these heights of the screen, the first that is
    // free, within the house's scroll range.
    engine::Transform& t = cam->transform();
    engine::Vector3 was = t.position();
    auto bounds = input.cameraScrollBounds();
    float height = 2 * cam->orthographicSize;
    bool found = false;
    // With a view 10 high and a point at y 20, fraction 0.5 puts the camera at 20, and 0.35 puts
    // it at 21.5, where the view starts at 16.5 and the point shows 3.5 above its lower edge.
    for (float fraction : {0.5f, 0.35f, 0.65f, 0.22f, 0.78f}) {
      float y = point.y - (fraction - 0.5f) * height;
      if (bounds) y = engine::math::Clamp(y, bounds->first, bounds->second);
      t.SetPosition({was.x, y, was.z});
      // Clamping can leave the point outside the view, where Cover also returns null, so being in
      // view is tested separately.
      if (!Cover(input, *cam, point) && cam->WorldRect().Contains(point)) {
        found = true;
        break;
      }
    }
    if (!found) {
      t.SetPosition(was);
      if (blocked) {
        // Expired entries are dropped only here, as a new one is added, which keeps the list from
        // growing without end.
        std::erase_if(*blocked, [this](const Blocked& b) { return b.until <= now; });
        blocked->push_back({point, now + kBlockedSeconds});
      }
      return false;
    }
  }
  input.TapWorld(point);
  return true;
}

bool BotTurn::TapWorldAny(const std::vector<engine::Vector3>& points) const {
  if (points.empty()) return false;
  if (engine::Camera* cam = engine::Camera::Main(world.scene()))
    for (const engine::Vector3& p : points)
      if (cam->WorldRect().Contains({p.x, p.y}) && !Cover(world.input(), *cam, {p.x, p.y})) {
        world.input().TapWorld({p.x, p.y});
        return true;
      }
  // Only this fallback can scroll or consult the blocked points; the loop above taps with the view
  // as it stands.
  return TapWorld(points.front());
}

bool BotTurn::TapWorldElement(engine::GameObject* element) const {
  engine::RectTransform* rt = element ? element->rectTransform() : nullptr;
  engine::Canvas* canvas = rt ? element->GetComponentInParent<engine::Canvas>() : nullptr;
  if (!canvas || !element->activeInHierarchy()) return false;
  // The centre is converted to world coordinates so that TapWorld can apply its cover test and
  // scrolling.
  engine::Vector2 at = engine::WorldCanvasToWorld(*canvas, rt->CanvasRect().center());
  return TapWorld({at.x, at.y, 0});
}

std::vector<stageController*> BotTurn::FloorsOnScreen() const {
  std::vector<stageController*> floors;
  if (GameController* gc = GameController::instance())
    for (auto& ref : gc->stageControllers)
      if (stageController* sc = ref.Get();
          sc && sc->placesOpened > 0 && sc->houseId == LocationScript::HouseId)
        floors.push_back(sc);
  return floors;
}

// A null behaviour is ignored, and returning the player lets calls be chained.
ScriptedPlayer& ScriptedPlayer::Add(std::unique_ptr<BotBehaviour> behaviour) {
  if (behaviour) behaviours_.push_back(std::move(behaviour));
  return *this;
}

bool ScriptedPlayer::Act() {
  double now = static_cast<double>(world_.scene().time().timeMicros) / 1e6;
  if (now < nextTap_) return false;
  BotTurn turn{world_, now, &blocked_};
  for (auto& b : behaviours_) {
    if (b->Act(turn)) {
      // A tap at 3.0 puts the next look at 3.2; a turn without one looks again at 3.05.
      nextTap_ = now + kTapInterval;
      return true;
    }
  }
  nextTap_ = now + kLookInterval;
  return false;
}

// Must also be called while the panel is closed, since that call resets the timer; -1 marks it as
// not running. First seen open at 5.0, the panel is settled from about 5.6.
bool PanelWatch::Settled(bool open, double now) {
  if (!open) {
    since_ = -1;
    return false;
  }
  if (since_ < 0) since_ = now;
  return now - since_ >= kSettle;
}

}  // namespace scene
