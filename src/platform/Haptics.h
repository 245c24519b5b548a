#pragma once

#include <memory>
#include <vector>

namespace platform {

// Short haptic taps of the device. Desktop has none: its stand-in only counts them.
class Haptics {
 public:
  enum class Kind { Light, Medium };
  virtual ~Haptics() = default;
  // Readies the haptics engine; it matters on iOS only.
  virtual void Prepare() = 0;
  virtual void Tap(Kind kind) = 0;
};

// Desktop: no device, counts the taps (shown in the debug overlay).
class CountingHaptics : public Haptics {
 public:
  void Prepare() override { prepared = true; }
  void Tap(Kind kind) override { ++(kind == Kind::Light ? light : medium); }
  bool prepared = false;
  int light = 0, medium = 0;
};

// Tests: every tap in order.
class HapticsRecorder : public Haptics {
 public:
  void Prepare() override { prepared = true; }
  void Tap(Kind kind) override { taps.push_back(kind); }
  bool prepared = false;
  std::vector<Kind> taps;
};

inline std::unique_ptr<Haptics> CreateDesktopHaptics() {
  return std::make_unique<CountingHaptics>();
}

}  // namespace platform
