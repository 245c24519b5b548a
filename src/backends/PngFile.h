#pragma once

#include <string>

namespace platform {

// Writes little-endian ARGB8888 pixels (rows `pitch` bytes apart) as an 8-bit RGBA PNG at zlib's
// fastest level, through a temporary file beside `path` so that a failed write leaves no partial
// file; false with one line in `error`. The frames' and the charts' writer: a PNG here is for
// looking at and comparing, and the default level spends most of a shot's time for a file barely
// smaller.
bool WriteArgbPng(const void* pixels, int width, int height, int pitch, const std::string& path,
                  std::string* error);

}  // namespace platform
