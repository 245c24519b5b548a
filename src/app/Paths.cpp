#include "app/Paths.h"

#include <cstdlib>

namespace app {

std::string DefaultSavePath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/thermae/save.db";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/thermae/save.db";
  return "thermae-save.db";
}

}  // namespace app
