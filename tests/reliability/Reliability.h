#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileBytes.h"

namespace reliability {

using testsupport::FileBytes;

// The suite runs in full in the release build; the sanitizer build runs a short form of each test
// (its processes are several times slower there, and memory is not what it measures).
#ifdef THERMAE_RELIABILITY_SHORT
inline constexpr bool kShort = true;
#else
inline constexpr bool kShort = false;
#endif

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace reliability
