#pragma once

#include "ads/RemoteData.h"
#include "engine/Component.h"

// The game's remote-parameter holder, one scene object. It owns the static record `remoteData`,
// renewed with the built-in defaults when the object is created (before any feature starts), and
// refreshes it from the SDK's remote configuration every time that configuration raises its
// new-data event. At start it subscribes and asks the SDK to apply pending data.
class RemoteConfig : public engine::Component {
 public:
  static inline RemoteData remoteData;

  // The refresh: the two fixed fields, then every remote field from its accessor.
  void UpdateData();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
};
