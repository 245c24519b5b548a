#pragma once

#include "engine/Scene.h"

namespace scene {

void BuildPanels(engine::Scene& scene);

}  // namespace scene
