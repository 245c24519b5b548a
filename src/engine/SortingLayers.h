#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a world drawing sits in the draw list: its sorting layer's order, then its order within
// the layer. Higher is drawn later (on top); taps go to the highest.
struct SortKey {
  int layer = 0;
  int order = 0;
  friend auto operator<=>(const SortKey&, const SortKey&) = default;
};

// A scene's sorting layers: names with an order each, back to front, as the game registers them
// from its scene table. Drawings name their layer; a name that is not registered sorts as
// kDefault does, and kDefault sorts at 0 until it is registered itself. Data only.
class SortingLayers {
 public:
  static constexpr std::string_view kDefault = "Default";

  // Adds a layer, or moves one already registered to `order`.
  void Register(std::string_view name, int order);
  bool Has(std::string_view name) const;
  int Order(std::string_view name) const;
  SortKey Key(std::string_view layer, int orderInLayer) const {
    return {Order(layer), orderInLayer};
  }
  void Clear() { layers_.clear(); }

 private:
  struct Layer {
    std::string name;
    int order = 0;
  };
  const Layer* Lookup(std::string_view name) const;
  std::vector<Layer> layers_;
};

}  // namespace engine
