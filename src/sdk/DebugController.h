#pragma once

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
  // Forgets the cached value, for a new run (the agent's creation).
  static void ResetCache() { cache_ = -1; }

 private:
  static inline int cache_ = -1;
};
