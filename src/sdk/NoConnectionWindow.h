#pragma once

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// The no-connection window: an overlay made from the template "NetConnectionWindow", at most one
// at a time. It fades in when created (opacity +10 per second), and a press on its
// "GN_PlayButton", when released, fades it out (-10 per second), after which its parent object is
// destroyed. Runs every frame while shown.
class NoConnectionWindow : public engine::Component {
 public:
  static NoConnectionWindow* Instance() { return instance_.Get(); }
  // Creates the window (named "NoConnectionWindow") unless one exists.
  static void AddWindow();

  engine::Ref<engine::CanvasGroup> _group;
  bool _toClose = false;
  bool _toShow = false;

  void CloseWindow();

  void Awake() override;
  void Update() override;

 private:
  static inline engine::Ref<NoConnectionWindow> instance_;
};
