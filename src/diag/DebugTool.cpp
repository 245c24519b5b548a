/*
 * Finds the tool on its named scene object, keeps that object through scene loads, and loads scene
 * 0 or 1 on request.
 */
#include "diag/DebugTool.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

DebugTool* DebugTool::FindSingleton(engine::Scene& scene) {
  engine::GameObject* host = scene.Find("PermanentGO");
  return host ? host->GetComponent<DebugTool>() : nullptr;
}

void DebugTool::Initialize() {
  gameObject().SetParent(nullptr);
  scene().DontDestroyOnLoad(gameObject());
  SetEnabled(true);
}

void DebugTool::LoadScene0() { scene().LoadScene(0); }

void DebugTool::LoadScene1() { scene().LoadScene(1); }
