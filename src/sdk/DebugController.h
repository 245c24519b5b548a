#pragma once

#include "engine/RunStatics.h"

// The switch of the SDK's debug mode, saved under "Veltrix_isDebug". The saved value is read once
// per run; a switch-off by the gesture is saved but keeps the mode (and its window) on until the
// next run.
class DebugController {
 public:
  static bool isDebug();
  // The hidden gesture's action: toggles the saved mode when the remote bool
  // "debug_WindowEnable" allows it, and turns the mode on at once when it was off.
  static void SetDebug();
  static void DisableDebug();

 private:
  // The mode of this run: -1 until the saved value is read.
  ENGINE_RUN_STATIC(int, cache_, -1);
};
