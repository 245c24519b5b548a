/*
 * Reads the list of sorting layer names from a JSON asset and registers them with the scene in
 * list order.
 */
#include "scene/SortingLayerTable.h"

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace scene {
namespace {

constexpr const char* kTable = "scene/layers.json";

}  // namespace

bool RegisterSortingLayersFrom(engine::Scene& scene, std::string_view tableText) {
  // With exceptions turned off, malformed text gives a discarded value, which the check below
  // turns into a logged failure.
  nlohmann::json table = nlohmann::json::parse(tableText, nullptr, false);
  auto layers = table.is_object() ? table.find("sortingLayers") : table.end();
  if (table.is_discarded() || !table.is_object() || layers == table.end() || !layers->is_array()) {
    engine::Log::Error(std::string("Sorting layers: ") + kTable +
                       " has no list \"sortingLayers\"; the world draws on one layer");
    return false;
  }
  // Counts registered layers, not list positions: for "back", 7, "front" the number is skipped and
  // "front" gets order 1.
  int order = 0;
  for (const nlohmann::json& entry : *layers) {
    if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
      engine::Log::Warning(std::string("Sorting layers: skipping ") + entry.dump() + " in " +
                           kTable + ", not a layer name");
      continue;
    }
    scene.sortingLayers().Register(entry.get_ref<const std::string&>(), order++);
  }
  // True even when entries were skipped or the list was empty.
  return true;
}

// Loads the file and leaves parsing and validation to RegisterSortingLayersFrom.
bool RegisterSortingLayers(engine::Scene& scene) {
  std::string path = engine::Resources::AssetPath(kTable);
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Log::Error("Sorting layers: cannot read " + path + "; the world draws on one layer");
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return RegisterSortingLayersFrom(scene, text.str());
}

}  // namespace scene
