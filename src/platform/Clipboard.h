#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The system clipboard (text only).
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(std::string_view text) = 0;
  virtual std::string GetText() const = 0;
};

// The window's clipboard while a window is open, else one kept in memory.
std::unique_ptr<Clipboard> CreateDesktopClipboard();

}  // namespace platform
