/*
 * Screens outside JSON text with one linear scan for nesting depth, so that only text shallow
 * enough reaches nlohmann's parser. Bad input comes back as an empty optional and a phrase.
 */
#include "engine/JsonText.h"

namespace engine {

bool NestsDeeperThan(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        // With maxDepth 2, "[[[" stops at the third bracket, while "[][][]" never gets past depth
        // 1.
        if (++depth > maxDepth) return true;
        break;
      case ']':
      case '}':
        // Stray closers must not push the depth below zero, or they would hide later openers:
        // "]][[" still counts to 2.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return false;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* problem,
                                            int maxDepth) {
  auto fail = [&](std::string why) -> std::optional<nlohmann::json> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  if (NestsDeeperThan(text, maxDepth))
    return fail("nests deeper than " + std::to_string(maxDepth) + " levels");
  auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) return fail("is not valid JSON");
  if (problem) problem->clear();
  return parsed;
}

}  // namespace engine
