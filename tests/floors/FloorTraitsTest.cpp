#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "art/ArtKit.h"
#include "engine/Resources.h"
#include "floors/FigureClips.h"
#include "floors/FloorTraits.h"
#include "state/Stats.h"

namespace {

using nlohmann::json;

json LoadFloorsJson() {
  std::ifstream in(engine::Resources::AssetPath("scene/floors.json"));
  return json::parse(in, nullptr, false);
}

// The routes are drawn from the table (which row a place is in, lanes or climb spots) and the
// places from floors.json: a floor whose layout disagrees with its row builds places nobody can
// reach. Each floor must be built once, in one house.
TEST(FloorTraitsTest, EveryFloorsLayoutHasThePlacesAndRowsItsTraitsExpect) {
  json doc = LoadFloorsJson();
  ASSERT_TRUE(doc.is_object());
  std::set<int> built;
  for (const json& house : doc.at("houses"))
    for (int n : house.at("floors").get<std::vector<int>>()) EXPECT_TRUE(built.insert(n).second);
  EXPECT_EQ(built.size(), static_cast<size_t>(Stats::kFloors));

  const json& layouts = doc.at("layouts");
  std::set<int> described;
  for (const json& floor : doc.at("floors")) {
    int n = floor.at("stage").get<int>();
    described.insert(n);
    ASSERT_TRUE(n >= 0 && n < Stats::kFloors) << n;
    const FloorTraits& t = FloorTraits::Of(n);
    const json& l = layouts.at(floor.value("layout", std::string("row3")));
    auto count = [&](const char* key) { return static_cast<int>(l.at(key).size()); };
    EXPECT_EQ(count("places"), t.Places()) << "floor " << n;
    EXPECT_EQ(count("touchDownPointUp"), t.Places()) << "floor " << n;
    EXPECT_EQ(count("movePointsUp"), t.rowPlaces + 2) << "floor " << n;
    EXPECT_EQ(count("movePointDown"), t.rowPlaces + 2) << "floor " << n;
    EXPECT_EQ(count("spaPointUp"), t.rowPlaces) << "floor " << n;
    EXPECT_EQ(l.contains("poolDownPoint"), t.lanes) << "floor " << n;
  }
  EXPECT_EQ(described.size(), static_cast<size_t>(Stats::kFloors));
}

// The builder names a floor's pictures after its kind; the painters answer to their own list.
TEST(FloorTraitsTest, KindsAreTheNamesThePaintersDrawUnder) {
  std::set<std::string_view> kinds;
  for (int n = 0; n < Stats::kFloors; ++n) {
    EXPECT_EQ(FloorTraits::Of(n).kind, art::FloorKindName(n)) << "floor " << n;
    kinds.insert(FloorTraits::Of(n).kind);
  }
  EXPECT_EQ(kinds.size(), static_cast<size_t>(Stats::kFloors));
}

// A star's number in its wave is its skin: a wave longer than the star skins brings stars with
// no clips.
TEST(FloorTraitsTest, StarWavesFitTheStarSkins) {
  for (int n = 0; n < Stats::kFloors; ++n)
    EXPECT_LE(static_cast<size_t>(FloorTraits::Of(n).starsPerWave),
              FigureClips::Star().IdleAnims.size())
        << "floor " << n;
}

}  // namespace
