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

// A clipboard kept in memory, for runs without a window system.
std::unique_ptr<Clipboard> CreateMemoryClipboard();

}  // namespace platform
