#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class stageController;

// The tap area over a floor's queue: a tap calls a visitor in at once when the queue has room,
// without touching the floor's spawn timer.
class queueController : public engine::Component {
 public:
  engine::Ref<::stageController> stageController;

  void OnTap() override;
};
