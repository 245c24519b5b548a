#include "app/Sim.h"

#include <cmath>
#include <ostream>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scene/GameWorld.h"

namespace app {
namespace {

// Counts fixed steps as the scene runs them, so that the report shows what the frame loop did.
class StepCounter : public engine::Component {
 public:
  void FixedUpdate() override { ++steps; }
  int64_t steps = 0;
};

}  // namespace

SimResult RunSim(const SimOptions& options, std::ostream& out) {
  scene::GameWorld::Options worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.framesPerSecond = options.framesPerSecond;
  scene::GameWorld world(worldOptions);
  engine::Scene& scene = world.scene();
  auto& counter = scene.CreateObject("SimCounter").AddComponent<StepCounter>();
  world.Run(options.seconds);
  SimResult result;
  result.frames = scene.time().frameCount;
  result.fixedSteps = counter.steps;
  result.gameSeconds = static_cast<double>(scene.time().timeMicros) / 1e6;
  out << "frames: " << result.frames << ", fixed steps: " << result.fixedSteps
      << ", game time: " << result.gameSeconds << " s\n";
  world.Quit();
  return result;
}

}  // namespace app
