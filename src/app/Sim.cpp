#include "app/Sim.h"

#include <cmath>
#include <ostream>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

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
  engine::Scene scene(options.seed);
  auto& counter = scene.CreateObject("SimCounter").AddComponent<StepCounter>();
  engine::FixedFramePacer pacer(options.framesPerSecond);
  const int64_t endMicros = std::llround(options.seconds * 1e6);
  SimResult result;
  while (pacer.elapsedMicros() < endMicros) {
    int64_t dt = pacer.Next();
    scene.TickMicros(dt, dt);
    ++result.frames;
  }
  result.fixedSteps = counter.steps;
  result.gameSeconds = static_cast<double>(scene.time().timeMicros) / 1e6;
  out << "frames: " << result.frames << ", fixed steps: " << result.fixedSteps
      << ", game time: " << result.gameSeconds << " s\n";
  scene.Quit();
  return result;
}

}  // namespace app
