#include "scene/SdkBuilder.h"

namespace scene {

void BuildSdk(engine::Scene& scene) { (void)scene; }

}  // namespace scene
