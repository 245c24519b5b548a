#include "engine/SpriteRenderer.h"

namespace engine {

int SpriteRenderer::LayerRank(std::string_view layerName) {
  for (size_t i = 0; i < kSortingLayers.size(); ++i)
    if (kSortingLayers[i] == layerName) return static_cast<int>(i);
  return 1;
}

bool SpriteRenderer::IsSortingLayer(std::string_view layerName) {
  for (std::string_view l : kSortingLayers)
    if (l == layerName) return true;
  return false;
}

}  // namespace engine
