/*
 * Moves the main camera to a floor given by its index, switching to the floor's house on the way.
 */
#include "scene/FloorFraming.h"

#include <algorithm>

#include "economy/GameController.h"
#include "economy/LocationScript.h"
#include "engine/Camera.h"
#include "engine/InputSystem.h"
#include "engine/Scene.h"
#include "floors/stageController.h"

namespace scene {

bool FrameFloor(engine::Scene& scene, int stage) {
  GameController* gc = GameController::Instance();
  if (!gc || stage < 0 || stage >= static_cast<int>(gc->stageControllers.size())) return false;
  stageController* sc = gc->stageControllers[static_cast<size_t>(stage)].Get();
  engine::Camera* cam = engine::Camera::Main(scene);
  if (!sc || !cam) return false;
  // Done before the scroll bounds and the camera position are read, so that both are taken after
  // the switch.
  if (LocationScript* location = LocationScript::Instance()) location->ChangeLocation(sc->houseId);
  engine::Vector3 floor = sc->transform().position();
  float y = floor.y;
  // With bounds of 0 to 12, a floor at 15 is framed at 12; without bounds its own height is used.
  if (auto* input = scene.Service<engine::InputSystem>())
    if (auto bounds = input->cameraScrollBounds()) y = std::clamp(y, bounds->first, bounds->second);
  engine::Vector3 p = cam->transform().position();
  cam->transform().SetPosition({floor.x, y, p.z});
  return true;
}

}  // namespace scene
