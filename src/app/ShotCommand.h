#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/OutsideServices.h"

namespace app {

struct ShotOptions {
  double afterSeconds = 0;
  std::string outPath;
  std::string size = "720x1280";
  // A save to start from; empty: a fresh game. The save is read, never written: the shot runs
  // on a copy of it in memory.
  std::string savePath;
  uint64_t seed = 1;
  // With a tab name (info, ads, analytics or remote): the SDK's debug mode is on in the shot's copy
  // of the save, and the debug window is opened on that tab by tapping it, as a developer would.
  std::string debugWindow;
  // The scripted player during the run: "idle" (no taps) or "tapper" (see scene::TapperBot).
  std::string bot = "idle";
  // The floor to show in the frame (its house, the camera centred on it); below 0: the camera
  // where the game left it.
  int floor = -1;
  // A new save file the final state is written to after the frame; empty: none. An existing
  // file is refused unless `replaceSave`.
  std::string saveToPath;
  bool replaceSave = false;
  // The outside services' forms (--platform): the desktop's unless a simulated phone is asked for.
  platform::OutsideServiceOptions outside = [] {
    platform::OutsideServiceOptions desktop;
    desktop.mode = platform::PlatformMode::Desktop;
    return desktop;
  }();
  // How far the device clock runs ahead of network time, in hours (the network time of the
  // shot's run is its own clock's, moved back by this much).
  double clockOffsetHours = 0;
};

// `thermae shot`: runs the main scene headless (the game world at 60 frames a second) for
// afterSeconds of game time and writes the last frame, drawn by the software renderer, as a PNG.
// Needs no display. Exit status 2 for a bad size or a --save-to file that exists without
// replaceSave (one line on `err`), 1 when the save cannot be read or a file cannot be written
// (one line, and no partial file), 0 with one line on `out` per file written.
int RunShot(const ShotOptions& options, std::ostream& out, std::ostream& err);

// The largest side of a shot: 4096 x 4096 pixels take about a second and 64 MB to draw.
inline constexpr int kMaxShotSide = 4096;

// "WIDTHxHEIGHT" with each side from 1 to kMaxShotSide; false for anything else.
bool ParseFrameSize(std::string_view text, int& width, int& height);

}  // namespace app
