#include "diag/DebugTool.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

void DebugTool::Awake() {
  if (!_instance) {
    if (engine::GameObject* host = scene().Find("PermanentGO")) {
      if (DebugTool* tool = host->GetComponent<DebugTool>()) {
        _instance = tool;
        tool->Initialize();
      }
    }
  } else if (_instance.Get() != this) {
    scene().Destroy(gameObject());
  }
}

void DebugTool::Initialize() {
  gameObject().SetParent(nullptr);
  scene().DontDestroyOnLoad(gameObject());
  SetEnabled(true);
}

void DebugTool::LoadScene0() { scene().LoadScene(0); }

void DebugTool::LoadScene1() { scene().LoadScene(1); }
