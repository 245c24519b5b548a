#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// How deep settings files, remote values and server answers may nest. Ours nest three levels;
// a file nested much deeper is damaged or hostile, and writing or destroying such a value
// recurses once per level, which a few hundred thousand levels turn into a stack overflow.
inline constexpr int kMaxJsonDepth = 64;

// Parses outside JSON text: none, with `problem` set to one short phrase ("is not valid JSON",
// "nests deeper than 64 levels"), when the text is not JSON or nests deeper than `maxDepth`
// arrays and objects. The depth is checked before anything is built.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* problem = nullptr,
                                            int maxDepth = kMaxJsonDepth);

// Whether `text` opens more than `maxDepth` arrays or objects inside one another (brackets in
// strings do not count). Stops reading at the first level too deep.
bool NestsDeeperThan(std::string_view text, int maxDepth);

}  // namespace engine
