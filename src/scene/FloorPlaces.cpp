/*
 * Counts each floor's places by following its layout name into the table's layouts.
 */
#include "scene/FloorPlaces.h"

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "state/Stats.h"

namespace scene {

std::vector<int> FloorPlaceCounts() {
  using nlohmann::json;
  std::string path = engine::Resources::AssetPath("scene/floors.json");
  std::ifstream in(path);
  // Parsing without exceptions gives a discarded value on bad JSON, so a missing file and a broken
  // one both fail the object test below.
  json doc = in ? json::parse(in, nullptr, false) : json();
  if (!doc.is_object()) {
    engine::Log::Error("Floors: cannot read the floors' places from " + path);
    return {};
  }
  std::vector<int> counts(Stats::kFloors, 0);
  const json layouts = doc.value("layouts", json::object());
  for (const json& f : doc.value("floors", json::array())) {
    // An entry without a stage gets -1 and is skipped by the range test.
    int n = f.is_object() ? f.value("stage", -1) : -1;
    if (n < 0 || n >= Stats::kFloors) continue;
    // A floor that names no layout uses "row3"; an unknown name leaves its count at 0.
    auto layout = layouts.find(f.value("layout", std::string("row3")));
    if (layout == layouts.end() || !layout->is_object()) continue;
    const json places = layout->value("places", json::array());
    if (places.is_array()) counts[static_cast<size_t>(n)] = static_cast<int>(places.size());
  }
  return counts;
}

}  // namespace scene
