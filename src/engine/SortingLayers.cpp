#include "engine/SortingLayers.h"

namespace engine {

const SortingLayers::Layer* SortingLayers::Lookup(std::string_view name) const {
  // A handful of layers: a walk beats hashing for the few lookups of each drawing per frame.
  for (const Layer& layer : layers_)
    if (layer.name == name) return &layer;
  return nullptr;
}

void SortingLayers::Register(std::string_view name, int order) {
  for (Layer& layer : layers_)
    if (layer.name == name) {
      layer.order = order;
      return;
    }
  layers_.push_back({std::string(name), order});
}

bool SortingLayers::Has(std::string_view name) const { return Lookup(name) != nullptr; }

int SortingLayers::Order(std::string_view name) const {
  if (const Layer* layer = Lookup(name)) return layer->order;
  const Layer* fallback = Lookup(kDefault);
  return fallback ? fallback->order : 0;
}

}  // namespace engine
