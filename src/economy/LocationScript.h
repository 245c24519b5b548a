#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/RunStatics.h"
#include "engine/Singleton.h"
#include "engine/Transform.h"

// The location switch: which house is on screen (`HouseId`) and the camera that shows it. The
// second house sits 13.75 world units to the right of the first. A found singleton; at creation
// it takes the main camera's transform; each move sets the scroll range of the house shown.
class LocationScript : public engine::Component, public engine::FoundSingleton<LocationScript> {
 public:
  static constexpr float kSecondHouseX = 13.75f;

  // The house on screen, 0 or 1; every run starts in house 0.
  ENGINE_RUN_STATIC(int, HouseId, 0);
  engine::Ref<engine::Transform> cameraTr;
  // How far the player may scroll the camera up and down in each house (its floors' extent).
  struct ScrollRange {
    float minY = 0, maxY = 0;
  };
  ScrollRange houseScroll[2];

  // Moves the camera to a house; any other number changes only HouseId.
  void ChangeLocation(int houseId);
  void ChangeLocation() { ChangeLocation(HouseId); }

  void Awake() override { RegisterAtCreation(*this, true); }
  void InitSingleton();
};
