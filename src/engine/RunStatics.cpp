/*
 * Keeps the registered reset functions in one list and calls them in registration order whenever a
 * new run starts.
 */
#include "engine/RunStatics.h"

#include <vector>

namespace engine {
namespace {

std::vector<RunStatics::Reset>& Resets() {
  static std::vector<RunStatics::Reset> resets;
  return resets;
}

}  // namespace

void RunStatics::Register(Reset reset) {
  if (reset) Resets().push_back(reset);
}

void RunStatics::StartRun() {
  for (Reset reset : Resets()) reset();
}

size_t RunStatics::Count() { return Resets().size(); }

}  // namespace engine
