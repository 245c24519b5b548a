#pragma once

class VeltrixAgent;

// Starts the social SDK when the agent is created (phones only) and records an app activation on
// every return to the game; on iOS it asks for the tracking permission and passes the answer on.
// Owned by the agent.
class FacebookController {
 public:
  explicit FacebookController(VeltrixAgent& agent);
  ~FacebookController();

  bool isNeedTracking = true;
  bool isTracking = true;
  bool isFBTracking = false;
  bool isDone = false;

  void FBInit();
  void ApplicationPause(bool pause);
  void SetTracking();
  // The iOS tracking check's answer.
  void ApplyTrackingStatus(int status);

 private:
  VeltrixAgent& agent_;
  int pauseListener_ = 0;
};
