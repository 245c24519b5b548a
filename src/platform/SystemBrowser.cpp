#include "platform/SystemBrowser.h"

#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/Log.h"

extern char** environ;

namespace platform {

bool IsWebAddress(std::string_view url) {
  auto starts = [&](std::string_view p) { return url.substr(0, p.size()) == p; };
  if (!(starts("https://") || starts("http://"))) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // no spaces or controls
  return url.size() > (starts("https://") ? 8u : 7u);
}

namespace {

class DesktopBrowser final : public SystemBrowser {
 public:
  bool OpenUrl(std::string_view url) override {
    if (!IsWebAddress(url)) {
      engine::Log::Warning("browser: refused to open an address that is not http or https");
      return false;
    }
    // The address is one argument of the opener, never a shell command line.
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
      engine::Log::Warning("browser: cannot start xdg-open");
      return false;
    }
    // xdg-open hands over to the browser and ends; reap it off the main thread.
    std::thread([pid] {
      int status = 0;
      waitpid(pid, &status, 0);
    }).detach();
    return true;
  }
};

}  // namespace

std::unique_ptr<SystemBrowser> CreateDesktopBrowser() { return std::make_unique<DesktopBrowser>(); }

}  // namespace platform
