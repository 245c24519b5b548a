/*
 * Turns raw bytes into text that stays on one log line: Quoted escapes byte by byte, and Printable
 * lets short, plain ASCII through and hands the rest to Quoted.
 */
#include "engine/LogText.h"

namespace engine {

std::string Quoted(std::string_view text, size_t maxBytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  bool cut = text.size() > maxBytes;
  std::string_view shown = cut ? text.substr(0, maxBytes) : text;
  std::string out = "\"";
  // Unsigned, so a byte above 0x7F gives c >> 4 between 8 and 15; as a negative char it would
  // index outside kHex.
  for (unsigned char c : shown) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c >= 0x7f) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  // The dots stand inside the quotes, so the length that follows tells a cut from a value ending
  // in dots.
  out += cut ? "...\"" : "\"";
  if (cut) out += " (" + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string Printable(std::string_view text, size_t maxBytes) {
  if (text.size() > maxBytes) return Quoted(text, maxBytes);
  for (unsigned char c : text)
    if (c < 0x20 || c >= 0x7f || c == '"') return Quoted(text, maxBytes);
  return std::string(text);
}

}  // namespace engine
