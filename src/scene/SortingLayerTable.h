#pragma once

#include <string_view>

#include "engine/Scene.h"

namespace scene {

// Registers the world's sorting layers of assets/scene/layers.json with the scene, back to front
// (the first listed gets order 0). A missing or malformed table is a logged error, and every
// drawing then sorts on one layer by its order within it. Returns whether the table was read.
bool RegisterSortingLayers(engine::Scene& scene);
// The same from the table's text; entries that are not layer names are skipped with a logged line.
bool RegisterSortingLayersFrom(engine::Scene& scene, std::string_view tableText);

}  // namespace scene
