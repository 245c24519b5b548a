// The events file a simulated phone records: every line of any text is shown as a row or
// reported as skipped, and the summary counts them all.
#include <sstream>
#include <string>

#include "app/EventsCommand.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Text(data, size);
  for (bool all : {false, true}) {
    app::EventsTable table("fuzz.jsonl", all);
    std::ostringstream out, err;
    table.Header(out);
    int64_t number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
      size_t nl = text.find('\n', pos);
      std::string_view line = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
      table.Line(line, ++number, out, err);
      if (nl == std::string_view::npos) break;
      pos = nl + 1;
    }
    fuzz::Require(!table.Summary().empty());
  }
  return 0;
}
