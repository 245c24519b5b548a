#pragma once

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/RunStatics.h"
#include "engine/Singleton.h"
#include "engine/Transform.h"

// The location switch: the map button, the map panel's house buttons and the camera that shows
// one house at a time (`HouseId`). The second house sits 13.75 world units to the right of the
// first. The map button shows from the remote level `openMapLevel` on; the second house can be
// picked from `openSecondSpaLevel` on (tinted `colorOff` on the map until then), and reaching that
// level during play opens the map by itself once, without its close element. While the map is open
// every payment collects in the house banks; picking a house offers its bank. A found singleton;
// at creation it takes the main camera's transform and wires the buttons; every frame until the
// map button has reached its final state it applies the level rules.
class LocationScript : public engine::Component, public engine::FoundSingleton<LocationScript> {
 public:
  static constexpr float kSecondHouseX = 13.75f;

  // The house on screen, 0 or 1; every run starts in house 0.
  ENGINE_RUN_STATIC(int, HouseId, 0);
  engine::Ref<engine::Transform> cameraTr;
  // The second house's picture on the map and its tints.
  engine::Ref<engine::Image> building2;
  engine::Color colorOn = engine::Color::White();
  engine::Color colorOff{0.55f, 0.55f, 0.55f, 1};
  // The map button has reached its final state.
  bool isButtonEnabled = false;
  // How far the player may scroll the camera up and down in each house (its floors' extent).
  struct ScrollRange {
    float minY = 0, maxY = 0;
  };
  ScrollRange houseScroll[2];

  // Moves the camera to a house; any other number changes only HouseId.
  void ChangeLocation(int houseId);
  void ChangeLocation() { ChangeLocation(HouseId); }

  // The map button: shows the map; all income collects in the banks until a house is picked.
  void OpenMap();
  // The map's house buttons. House 1 only from `openSecondSpaLevel` on.
  void PickHouse(int houseId);
  // The map's close element: back to the house on screen, as if it had been picked.
  void CloseMap();
  bool mapOpen() const { return mapOpen_; }

  void Awake() override { RegisterAtCreation(*this, true); }
  void InitSingleton();
  void Update() override;

 private:
  void ShowMapButton();
  void SetScrolling(bool enabled);

  bool mapOpen_ = false;
};
