#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"

// What every fuzz target shares: the input as text, and a quiet log (the game logs damaged
// inputs, which is what a fuzzer feeds it all day).
namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void Quiet() { engine::Log::SetStderrEnabled(false); }

// A property every input must keep; a broken one is a crash the fuzzer reports with its input.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace fuzz
