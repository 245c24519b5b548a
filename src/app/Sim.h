#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace app {

struct SimOptions {
  double seconds = 0;
  uint64_t seed = 1;
  int framesPerSecond = 60;
};

struct SimResult {
  int64_t frames = 0;
  int64_t fixedSteps = 0;
  double gameSeconds = 0;
};

// Runs the game's scene headless at full speed with a fixed frame time and reports what ran.
SimResult RunSim(const SimOptions& options, std::ostream& out);

}  // namespace app
