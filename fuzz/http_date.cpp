// The HTTP Date header of the network-time answer: any text parses or does not, and a parsed date
// is written back as a header that parses to the same instant.
#include "engine/DateTime.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<engine::DateTime> date = engine::DateTime::ParseHttpDate(fuzz::Text(data, size));
  if (!date) return 0;
  fuzz::Require(date->UtcTicks() >= 0 && date->UtcTicks() <= engine::DateTime::kMaxTicks);
  std::optional<engine::DateTime> again = engine::DateTime::ParseHttpDate(date->ToHttpDate());
  // The header has whole seconds.
  fuzz::Require(again && again->UtcTicks() == date->UtcTicks() / engine::TimeSpan::kTicksPerSecond *
                                                  engine::TimeSpan::kTicksPerSecond);
  return 0;
}
