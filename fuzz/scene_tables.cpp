// The scene's tables as text: the sorting layers and the panels are built from any text into a
// scene, or refused, and the scene still runs a frame.
#include "engine/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "scene/PanelsBuilder.h"
#include "scene/SortingLayerTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Text(data, size);
  engine::Scene scene(1);
  (void)scene::RegisterSortingLayersFrom(scene, text);
  (void)scene::BuildPanelsFrom(scene, text);
  scene.TickMicros(16667, 16667);
  return 0;
}
