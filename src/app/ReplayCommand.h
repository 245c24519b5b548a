#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace app {

struct ReplayOptions {
  std::string path;
  std::optional<double> untilSeconds;  // stop once this much game time has passed
  std::string shotPath;                // the last frame as a PNG (720x1280); empty: none
  std::string saveTo;                  // the save as the replay leaves it; empty: none
  bool replaceSave = false;            // saveTo may replace an existing file
};

// `thermae replay FILE`: plays a recorded session headless through the game world, from the
// recorded start (seed, outside services, window size, clocks and save) through every recorded
// step, on a memory store, and quits the game as the session did. Played to its end, it compares
// the save with the one the session left, key for key, and names each difference. Exit status 0
// when it matches (or when stopped early with --until), 1 when it does not or a file cannot be
// read or written (one line each), 2 for bad options.
int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
