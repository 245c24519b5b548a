#pragma once

namespace engine {
class Scene;
}

namespace scene {

// Puts floor `stage` on screen, as a player would by switching to its house and dragging the
// building: the camera moves to the floor's house and centres on the floor as far as the house's
// scroll range allows. For screenshots and tests; false when the scene has no such floor.
bool FrameFloor(engine::Scene& scene, int stage);

}  // namespace scene
