/*
 * Computes a sprite's draw key from its scene's current sorting layers.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Scene.h"

namespace engine {

SortKey SpriteRenderer::sortKey() const {
  return scene().sortingLayers().Key(sortingLayer, sortingOrder);
}

}  // namespace engine
