// A simulated phone's remote-value file: any content fetches to text values or to nothing, and
// every value the service then holds can be read.
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "fuzz/FuzzSupport.h"
#include "platform/Clock.h"
#include "platform/MainThreadQueue.h"
#include "platform/RemoteConfigService.h"

namespace {
std::string File() {
  static const std::string path =
      "/tmp/thermae-fuzz-remote-" + std::to_string(::getpid()) + ".json";
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  platform::ManualClock clock;
  platform::MainThreadQueue queue(&clock);
  auto remote = platform::CreateFileRemoteConfig(queue, File());
  bool fetched = false;
  remote->Fetch(0, [&] { fetched = true; });
  clock.Advance(engine::TimeSpan::FromSeconds(1));
  queue.RunDue();
  fuzz::Require(fetched);
  remote->Activate();
  for (const std::string& key : remote->Keys()) (void)remote->GetValue(key);
  return 0;
}
