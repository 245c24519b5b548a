#pragma once

#include <memory>

#include "engine/Math.h"

// Where the display's safe area comes from (the part of the screen clear of notches and rounded
// corners), in screen pixels with the origin at the lower left. The phone shells provide their
// own as the scene service SafeAreaSource; without one the desktop's applies.
class SafeAreaSource {
 public:
  virtual ~SafeAreaSource() = default;
  virtual engine::Vector2 ScreenSize() const = 0;
  virtual engine::Rect SafeArea() const = 0;
  // Running inside a desktop editor that previews phone screens (the notched sizes 2436 and 2688
  // pixels then count as needing the offsets).
  virtual bool IsDesktopEditor() const { return false; }
};

// The desktop: the whole screen is safe.
std::unique_ptr<SafeAreaSource> CreateDesktopSafeAreaSource(engine::Vector2 screen = {720, 1280});
// A fixed screen and safe area (phone simulations, tests).
std::unique_ptr<SafeAreaSource> CreateFixedSafeAreaSource(engine::Vector2 screen,
                                                          engine::Rect safeArea,
                                                          bool desktopEditor = false);
