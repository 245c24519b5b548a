#include "scene/PanelsBuilder.h"

namespace scene {

void BuildPanels(engine::Scene& scene) { (void)scene; }

}  // namespace scene
