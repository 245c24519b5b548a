#pragma once

#include <string>

namespace app {

// Where the game keeps its save: $XDG_DATA_HOME/thermae/save.db, or ~/.local/share/thermae/save.db.
std::string DefaultSavePath();

}  // namespace app
