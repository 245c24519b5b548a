#pragma once

#include <memory>
#include <string_view>

namespace platform {

// Opens a web address in the system's browser. Only http and https addresses are opened; others
// are refused with a logged line.
class SystemBrowser {
 public:
  virtual ~SystemBrowser() = default;
  virtual bool OpenUrl(std::string_view url) = 0;
};

// The desktop's opener (xdg-open, started directly without a shell).
std::unique_ptr<SystemBrowser> CreateDesktopBrowser();
// Whether an address may be handed to a browser.
bool IsWebAddress(std::string_view url);

}  // namespace platform
