#pragma once

#include "engine/Component.h"

namespace platform {

class MainThreadQueue;

// Hands the outside services' results to the game: every frame, in its Update, it runs the calls
// of the main-thread queue that are due. One per scene, on a persistent object built before the
// game's own components, so results arrive early in the frame after they came in.
class ServicePump : public engine::Component {
 public:
  MainThreadQueue* queue = nullptr;
  void Update() override;
};

}  // namespace platform
