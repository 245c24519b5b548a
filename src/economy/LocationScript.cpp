#include "economy/LocationScript.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/InputSystem.h"
#include "engine/Scene.h"

void LocationScript::InitSingleton() {
  if (engine::Camera* cam = engine::Camera::Main(scene())) cameraTr = &cam->transform();
}

void LocationScript::ChangeLocation(int houseId) {
  HouseId = houseId;
  engine::Transform* cam = cameraTr.Get();
  if (!cam || (houseId != 0 && houseId != 1)) return;
  cam->SetPosition({houseId == 0 ? 0.0f : kSecondHouseX, 0, -10});
  if (auto* input = scene().Service<engine::InputSystem>()) {
    const ScrollRange& r = houseScroll[houseId];
    input->SetCameraScrollBounds(r.minY, r.maxY);
  }
}
