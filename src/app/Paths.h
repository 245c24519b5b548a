#pragma once

#include <string>

namespace app {

// Where the game keeps its save: $XDG_DATA_HOME/thermae/save.db, or ~/.local/share/thermae/save.db.
std::string DefaultSavePath();

// Why a file cannot be written at `path`, or empty when it can (its folder exists and takes new
// files, and a file already there is writable).
std::string WriteProblem(const std::string& path);

}  // namespace app
