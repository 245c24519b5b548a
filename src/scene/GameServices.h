#pragma once

#include <string>

#include "platform/OutsideServices.h"

namespace platform {
class KeyValueStore;
class Clock;
class Haptics;
class SoundOutput;
}  // namespace platform

// The outside services one running game uses. Whoever builds the game (the window, the headless
// runner, a test world) owns them and keeps them alive while the scene runs; the scene's
// components reach them with `scene.Service<T>()`.
struct GameServices {
  platform::KeyValueStore* store = nullptr;
  platform::Clock* clock = nullptr;
  platform::Haptics* haptics = nullptr;
  // Where sounds go; its clips are loaded by whoever made it (the window renders them at start).
  platform::SoundOutput* sound = nullptr;
  // The SDK's outside services (mediation, remote config, analytics...); missing ones are taken
  // from the world's stand-ins.
  platform::OutsideServices outside = {};
  // The time server given on the command line ("" when none: the environment's or the setting's).
  std::string timeServer = {};
};
