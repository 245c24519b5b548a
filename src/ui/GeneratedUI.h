#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// The catalogue of the game's generated panels, bound by name under "MainCanvas". The UI root
// UIManager extends it.
class GeneratedUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> canvas;

  void Initialize() { SetEnabled(true); }
};
