#pragma once

class VeltrixAgent;

// Readiness of the analytics and remote-config service. On Android the platform's dependency
// check runs until it has passed once ("VX_firebasebFix"); everywhere else the service is ready
// at once. Owned by the agent.
class FirebaseController {
 public:
  explicit FirebaseController(VeltrixAgent& agent);
  bool isDone = false;
};
