#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

// A bare persistent singleton for developer hooks: a found singleton whose second object destroys
// itself.
class DevsManager : public engine::Component, public engine::FoundSingleton<DevsManager> {
 public:
  void Awake() override { RegisterAtCreation(*this, false); }
};
