// Replay files: any text is read as a replay or refused with one line; a replay read is complete
// (its frame count matches its frames, every answer step names an answer).
#include "app/ReplayFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  std::optional<app::Replay> replay = app::ParseReplay(fuzz::Text(data, size), problem);
  if (!replay) {
    fuzz::Require(!problem.empty() && problem.find('\n') == std::string::npos);
    return 0;
  }
  int64_t frames = 0;
  for (const app::ReplayStep& s : replay->steps) {
    if (s.kind == app::ReplayStep::Kind::Frame) ++frames;
    if (s.kind == app::ReplayStep::Kind::Http)
      fuzz::Require(s.a >= 0 && static_cast<size_t>(s.a) < replay->answers.size());
  }
  fuzz::Require(frames == replay->frames);
  return 0;
}
