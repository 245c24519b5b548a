#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

// A developer tool that survives scene loads and reloads scene 0 or 1. It lives on the scene
// object "PermanentGO"; a second one destroys its own object.
class DebugTool : public engine::Component {
 public:
  static inline engine::Ref<DebugTool> _instance;

  static DebugTool* Instance() { return _instance.Get(); }
  // Detaches the tool's object, keeps it through scene loads and enables it.
  void Initialize();
  void LoadScene0();
  void LoadScene1();

  void Awake() override;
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
