#include "sdk/InAppBrowser.h"

#include <string>

#include "engine/Log.h"
#include "platform/SystemBrowser.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"

namespace {

// The address as a log line may show it: control characters replaced, long ones cut.
std::string Printable(std::string_view url) {
  constexpr size_t kShown = 120;
  std::string out;
  for (char c : url.substr(0, kShown)) {
    auto u = static_cast<unsigned char>(c);
    out += u < 0x20 || u == 0x7f ? '?' : c;
  }
  if (url.size() > kShown) out += "...";
  return out;
}

}  // namespace

bool InAppBrowser::OpenBrowser(std::string_view url) {
  if (!platform::IsWebAddress(url)) {
    engine::Log::Error(Veltrix::Tag() + "): Cannot open '" + Printable(url) +
                       "': only http and https addresses are opened.");
    return false;
  }
  // iOS's native browser and the system's are the same opener on every platform built here.
  VeltrixAgent* agent = Veltrix::Agent();
  return agent && agent->services().browser().OpenUrl(url);
}
