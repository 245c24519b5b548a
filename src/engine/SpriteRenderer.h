#pragma once

#include <array>
#include <compare>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Where a world drawing sits in the draw list: its sorting layer's rank, then its order within the
// layer. Higher is drawn later (on top); taps go to the highest.
struct SortKey {
  int layer = 1;
  int order = 0;
  friend auto operator<=>(const SortKey&, const SortKey&) = default;
};

// A world sprite: a picture by id at its object's transform. Data for the draw list, which draws
// the sprites of every layer back to front; no per-frame hooks. Disabled, it is not drawn.
class SpriteRenderer : public Component {
 public:
  // The world's sorting layers, back to front.
  static constexpr std::array<std::string_view, 4> kSortingLayers{"Background", "Default", "spa",
                                                                  "UI-World"};
  // The rank of a layer in kSortingLayers; an unknown name ranks as "Default".
  static int LayerRank(std::string_view layerName);
  static bool IsSortingLayer(std::string_view layerName);

  std::string sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  Vector2 size{1, 1};  // world units, before the transform's scale
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  SortKey sortKey() const { return {LayerRank(sortingLayer), sortingOrder}; }
};

}  // namespace engine
