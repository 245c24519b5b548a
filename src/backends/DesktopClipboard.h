#pragma once

#include <memory>

#include "platform/Clipboard.h"

namespace platform {

// The window's clipboard while a window is open, else one kept in memory.
std::unique_ptr<Clipboard> CreateDesktopClipboard();

}  // namespace platform
