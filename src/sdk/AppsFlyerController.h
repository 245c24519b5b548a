#pragma once

class VeltrixAgent;

// Starts the attribution SDK when the agent is created, on phones when the settings enable it.
// Owned by the agent.
class AppsFlyerController {
 public:
  explicit AppsFlyerController(VeltrixAgent& agent);
  bool isDone = false;
};
