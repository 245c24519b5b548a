#pragma once

#include "engine/Scene.h"

namespace platform {
struct OutsideServices;
}

namespace scene {

// Hands the outside services to the scene (the SDK and the network-time request find them
// there). Call it with the other services, before the main scene is built.
void ProvideOutsideServices(engine::Scene& scene, platform::OutsideServices* services);

// The publisher SDK's part of the main scene: its templates, the service pump that brings the
// outside services' results to the main thread, the SDK's scene component (whose creation brings
// up the agent), and the game's remote parameters and ad-readiness objects.
void BuildSdk(engine::Scene& scene);

}  // namespace scene
