#pragma once

#include "engine/Scene.h"

namespace scene {

void BuildSdk(engine::Scene& scene);

}  // namespace scene
