#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

class stageController;

// The timed bonuses of both houses, reached through `instance`. The floors ask it every step
// whether they run boosted. Until the houses' bonus lists are built there is no BonusController
// in the scene, `instance()` is none and no floor is boosted; with an empty list, none either.
class BonusController : public engine::Component,
                        public engine::RegisteredSingleton<BonusController> {
 public:
  // True when a running boost covers the floor. No boost can run yet.
  bool IsBoosted(const stageController* sc) const {
    (void)sc;
    return false;
  }

  void Start() override { Register(*this); }
};
