/*
 * Reads pairs and colours from JSON values, returning the caller's fallback when the form is
 * wrong.
 */
#include "scene/TableValues.h"

#include <string>

namespace scene {

engine::Vector2 TablePair(const nlohmann::json& j, engine::Vector2 fallback) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

engine::Color TableColor(const nlohmann::json& j, engine::Color fallback) {
  if (!j.is_string()) return fallback;
  std::string s = j.get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return fallback;
  unsigned long v = 0;
  try {
    v = std::stoul(s.substr(1), nullptr, 16);
  } catch (...) {
    return fallback;
  }
  // Six digits get an opaque alpha, so both forms end up as RRGGBBAA: "#FF8000" becomes
  // 0xFF8000FF, which reads as 1, about 0.5, 0 and 1.
  if (s.size() == 7) v = (v << 8) | 0xFF;
  auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xFF) / 255.0f; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace scene
