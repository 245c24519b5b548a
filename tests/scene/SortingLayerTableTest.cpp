/*
 * Checks that sorting layers registered from a JSON table sort in list order, earlier entries
 * further back. One test reads the layers of a fully built game world; the other feeds small
 * tables to bare scenes and compares the result, the layers registered and the lines logged.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "scene/GameWorld.h"
#include "scene/SortingLayerTable.h"

namespace {

TEST(SortingLayerTableTest, TheMainSceneDrawsItsLayersInTheTablesOrder) {
  scene::GameWorld world;
  const engine::SortingLayers& layers = world.scene().sortingLayers();
  const char* backToFront[] = {"Background", "Default", "spa", "UI-World"};
  for (const char* layer : backToFront) EXPECT_TRUE(layers.Has(layer)) << layer;
  // Comparing neighbours is enough: if each order is strictly below the next, the whole list
  // ascends and no two layers tie.
  for (size_t i = 1; i < std::size(backToFront); ++i)
    EXPECT_LT(layers.Order(backToFront[i - 1]), layers.Order(backToFront[i])) << backToFront[i];
  // "Spa" differs from the listed "spa" only in case, so names must match exactly.
  EXPECT_EQ(layers.Order("Spa"), layers.Order("Default")) << "an unlisted name sorts as Default";
}

TEST(SortingLayerTableTest, ABadTableIsOneLineAndLeavesOneLayer) {
  struct Case {
    const char* text;
    bool read;
    int layers;  // how many of "A", "B" and "C" are registered
    size_t lines;
  } cases[] = {
      {R"({"sortingLayers": ["A", "B", "C"]})", true, 3, 0},
      {R"({"sortingLayers": ["A", 7, "", "C"]})", true, 2, 2},  // a line per skipped entry
      {R"({"sortingLayers": "A"})", false, 0, 1},
      {R"({"layers": ["A"]})", false, 0, 1},
      {"[\"A\"]", false, 0, 1},
      {"{ not json", false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh scene for each case keeps one table's layers out of the next count.
    engine::Scene scene;
    engine::LogCapture log;
    EXPECT_EQ(scene::RegisterSortingLayersFrom(scene, c.text), c.read);
    int registered = 0;
    for (const char* name : {"A", "B", "C"}) registered += scene.sortingLayers().Has(name);
    EXPECT_EQ(registered, c.layers);
    EXPECT_EQ(log.lines().size(), c.lines);
  }
  engine::Scene scene;
  scene::RegisterSortingLayersFrom(scene, R"({"sortingLayers": ["A", "B", "C"]})");
  // Orders count from zero, so "C", third in the list, gets 2.
  EXPECT_EQ(scene.sortingLayers().Order("A"), 0);
  EXPECT_EQ(scene.sortingLayers().Order("C"), 2);
}

}  // namespace
