#include "scene/FloorsBuilder.h"

namespace scene {

void BuildFloors(engine::Scene& scene) { (void)scene; }

}  // namespace scene
