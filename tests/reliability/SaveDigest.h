#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"

namespace reliability {

// A short fingerprint of a whole save (every key, its type and value), so that what a player
// acknowledged and what a file holds can be compared in one word.
inline std::string Digest(const std::vector<platform::KeyValueStore::Entry>& entries) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  for (const auto& e : entries) {
    mix(e.key.data(), e.key.size());
    int type = static_cast<int>(e.type);
    mix(&type, sizeof type);
    if (e.type == platform::KeyValueStore::Type::Int) mix(&e.intValue, sizeof e.intValue);
    if (e.type == platform::KeyValueStore::Type::Float) mix(&e.floatValue, sizeof e.floatValue);
    if (e.type == platform::KeyValueStore::Type::Text) mix(e.textValue.data(), e.textValue.size());
    mix("|", 1);
  }
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

}  // namespace reliability
