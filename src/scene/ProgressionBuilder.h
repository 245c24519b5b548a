#pragma once

#include "engine/Scene.h"

namespace scene {

// The progression's part of the main scene, built after the floors: the floor upgrade panel's
// controller (opened from each floor's upgrade button), the spa upgrades with their side button,
// the offline earnings offer, the first-launch tutorial with its hands, and the map's pictures of
// the location switch. It binds each component to the panel elements of assets/scene/panels.json
// by name; a missing element is one "Cant init" line and leaves that part without it.
void BuildProgression(engine::Scene& scene);

}  // namespace scene
