#pragma once

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace scene {

// Values of the scene's JSON tables that more than one builder reads; an entry of the wrong form
// reads as the caller's fallback.

// [x, y]: an array of exactly two numbers.
engine::Vector2 TablePair(const nlohmann::json& j, engine::Vector2 fallback);

// A colour text: "#RRGGBB" (opaque) or "#RRGGBBAA".
engine::Color TableColor(const nlohmann::json& j, engine::Color fallback);

}  // namespace scene
