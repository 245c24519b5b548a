#pragma once

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"

// The no-connection window: an overlay made from the template "NetConnectionWindow", at most one
// at a time. It fades in when created (opacity +10 per second), and a press on its
// "GN_PlayButton", when released, fades it out (-10 per second), after which its parent object is
// destroyed. Runs every frame while shown.
class NoConnectionWindow : public engine::Component,
                           public engine::RegisteredSingleton<NoConnectionWindow> {
 public:
  // The window shown now (registered at its creation, cleared when it has faded out), or none.
  static NoConnectionWindow* Instance() { return instance(); }
  // Creates the window (named "NoConnectionWindow") unless one exists.
  static void AddWindow();

  engine::Ref<engine::CanvasGroup> _group;
  bool _toClose = false;
  bool _toShow = false;

  void CloseWindow();

  void Awake() override;
  void Update() override;
};
