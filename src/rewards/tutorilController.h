#pragma once

#include "economy/SpaHooks.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"

// The first-launch tutorial: the current step and the pointing hand, reached through `instance`
// and advanced by the actions of the other parts (through TutorialSteps, its `isTutor` and
// `step`). Until the tutorial is built there is no tutorilController in the scene and the tutorial
// reads as not running.
class tutorilController : public TutorialSteps,
                          public engine::RegisteredSingleton<tutorilController> {
 public:
  using engine::RegisteredSingleton<tutorilController>::instance;

  engine::Ref<engine::GameObject> handObj;

  void ShowHand(bool show) override {
    if (engine::GameObject* hand = handObj.Get()) hand->SetActive(show);
  }

  void Start() override {
    engine::RegisteredSingleton<tutorilController>::Register(*this);
    RegisterSteps();
  }
};
