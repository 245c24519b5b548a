#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace engine {
class Scene;
}

// A developer tool that survives scene loads and reloads scene 0 or 1. A found singleton: the
// instance is the tool on the scene object "PermanentGO"; a second one destroys its own object.
class DebugTool : public engine::Component, public engine::FoundSingleton<DebugTool> {
 public:
  // Detaches the tool's object, keeps it through scene loads and enables it.
  void Initialize();
  void LoadScene0();
  void LoadScene1();

  void Awake() override { RegisterAtCreation(*this, false); }
  // The singleton's hooks.
  static DebugTool* FindSingleton(engine::Scene& scene);
  void InitSingleton() { Initialize(); }
};

// Lets buttons in any scene reach the persistent DebugTool.
class DebugToolAdapter : public engine::Component {
 public:
  void LoadScene0() {
    if (DebugTool* t = DebugTool::Instance()) t->LoadScene0();
  }
  void LoadScene1() {
    if (DebugTool* t = DebugTool::Instance()) t->LoadScene1();
  }
};
