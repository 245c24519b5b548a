#pragma once

// The launch gate, the agent's `NetConnection`: whether the game may progress (a level-up) now.
// Owned by the agent; no state.
class ConnectionControls {
 public:
  // True when the device is online or the remote bool "sdk_needConnectionForStart" is false;
  // otherwise opens the no-connection window (one at a time) and returns false.
  bool isAllowLaunch() const;
};
