#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"

// The first-launch tutorial: the current step and the pointing hand, reached through `instance`
// and advanced by the actions of the other parts. Until the tutorial is built there is no
// tutorilController in the scene, `instance()` is none and the tutorial reads as not running.
class tutorilController : public engine::Component,
                          public engine::RegisteredSingleton<tutorilController> {
 public:
  bool isTutor = false;
  int step = 0;
  engine::Ref<engine::GameObject> handObj;

  // The running tutorial when it is at `atStep`, else none.
  static tutorilController* RunningAt(int atStep) {
    tutorilController* t = instance();
    return t && t->isTutor && t->step == atStep ? t : nullptr;
  }
  static void ShowHand(bool show) {
    if (tutorilController* t = instance())
      if (engine::GameObject* hand = t->handObj.Get()) hand->SetActive(show);
  }

  void Start() override { Register(*this); }
};
