#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/InputSystem.h"
#include "platform/OutsideServices.h"

union SDL_Event;

namespace scene {
class GameWorld;
}

namespace app {

struct PlayOptions {
  std::string savePath;
  uint64_t seed = 1;
  int64_t frames = 0;  // stop after this many frames; 0: when the window closes
  // The outside services' forms (--platform): the desktop's unless a simulated phone is asked for.
  platform::OutsideServiceOptions outside = [] {
    platform::OutsideServiceOptions desktop;
    desktop.mode = platform::PlatformMode::Desktop;
    return desktop;
  }();
  // The time server (--time-server); empty: the environment's or the setting's.
  std::string timeServer;
  // The device clock set this many hours ahead of the real time (negative: behind).
  double clockOffsetHours = 0;
};

// `thermae play`: the game in a window. Opens the save, the system clock and the desktop haptics,
// builds the game world on them and runs the window's loop: events become the input system's
// pointer and key events, the measured frame time advances the world, and each frame's draw list
// is drawn at the display's rate. Minimised or hidden, the game stops drawing and ticking and gets
// the pause notification (the save is written); it resumes on return. Closing the window quits
// the game properly. Without a display (no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER, or video
// that does not start) it says so in one line on `out` and runs the headless simulation instead.
// Returns the exit status.
int RunPlay(const PlayOptions& options, std::ostream& out);

// What the window's events mean to the game, for the play loop (and tests that feed it events):
// the left mouse button is pointer 0 and each finger a pointer of its own (mouse events that SDL
// makes from touches are dropped, so a touch is not tapped twice), window and touch positions in
// points; Esc and the back button are Key::Back, F1 Key::DeveloperOpen; minimising or hiding the
// window, or the app going to the background, sends the pause notification once and coming back
// sends the resume; closing the window or quitting ends the loop.
class WindowEvents {
 public:
  WindowEvents(scene::GameWorld& world, uint32_t windowId, int width, int height);

  void Handle(const SDL_Event& event);
  bool running() const { return running_; }
  bool paused() const { return paused_; }

 private:
  void Pause(bool pause);
  void Pointer(engine::PointerEvent::Type type, float x, float y, int id);

  scene::GameWorld& world_;
  uint32_t windowId_;
  int width_, height_;  // points, as mouse events are
  bool running_ = true;
  bool paused_ = false;
};

}  // namespace app
