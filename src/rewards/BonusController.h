#pragma once

#include "economy/SpaHooks.h"
#include "engine/Singleton.h"

class stageController;

// The timed bonuses of both houses, reached through `instance`. The floors ask it every step
// whether they run boosted (through FloorBoosts). Until the houses' bonus lists are built there is
// no BonusController in the scene, and no floor is boosted; with an empty list, none either.
class BonusController : public FloorBoosts, public engine::RegisteredSingleton<BonusController> {
 public:
  using engine::RegisteredSingleton<BonusController>::instance;

  // True when a running boost covers the floor. No boost can run yet.
  bool IsBoosted(const stageController* sc) const override {
    (void)sc;
    return false;
  }

  void Start() override {
    engine::RegisteredSingleton<BonusController>::Register(*this);
    RegisterBoosts();
  }
};
