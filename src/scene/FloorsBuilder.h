/*
 * Offers one call that builds the spa's houses, floors and controllers.
 */
#pragma once

#include "engine/Scene.h"

namespace scene {

void BuildFloors(engine::Scene& scene);

}  // namespace scene
