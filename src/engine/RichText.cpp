/*
 * Turns tagged text into runs of one style each. Parse walks from left to right and gathers plain
 * characters in a pending string; at a '<' it offers the text up to the next '>' to ApplyTag,
 * which updates the stacks and counters of open tags. An accepted tag flushes the pending text in
 * the old style, then Current derives the new style from the open tags and the base. A refused one
 * stays in the text as ordinary characters. PlainText joins the runs of the same parser, so both
 * agree on what counts as a tag.
 */
#include "engine/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

#include "engine/NumberFormat.h"

namespace engine {
namespace {

struct NamedColour {
  std::string_view name;
  uint32_t rgba;
};

constexpr NamedColour kNamedColours[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},     {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},   {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},     {"grey", 0x808080ff},
    {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},    {"navy", 0x000080ff},
    {"olive", 0x808000ff},   {"orange", 0xffa500ff},    {"purple", 0x800080ff},
    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},
    {"white", 0xffffffff},   {"yellow", 0xffff00ff},
};

// Red is the top byte and alpha the lowest: 0xffa500ff gives red 1, green 165/255, blue 0 and
// alpha 1.
Color FromRgba(uint32_t v) {
  return {static_cast<float>((v >> 24) & 0xff) / 255.0f,
          static_cast<float>((v >> 16) & 0xff) / 255.0f,
          static_cast<float>((v >> 8) & 0xff) / 255.0f, static_cast<float>(v & 0xff) / 255.0f};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

// Strips one pair of matching quotes. Mismatched quotes stay, and so does a lone quote character,
// which the size test keeps from being taken as both ends of a pair.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

struct Style {
  Color color;
  int size;
  bool bold;
  bool italic;
};

// The parser's open tags; one stack per kind, so that closing tags need not be strictly nested.
struct Open {
  std::vector<Color> colours;
  std::vector<int> sizes;
  // Counters suffice because these tags carry no value: after <b><b> one </b> leaves the text
  // bold.
  int bold = 0;
  int italic = 0;
};

// Applies one tag body (the text between '<' and '>'); false when it is not a tag we know.
bool ApplyTag(std::string_view tag, Open& open) {
  for (auto [name, depth] : {std::pair{"b", &open.bold}, std::pair{"i", &open.italic}}) {
    if (EqualsIgnoreCase(tag, name)) {
      ++*depth;
      return true;
    }
    if (tag.size() == 2 && tag[0] == '/' && EqualsIgnoreCase(tag.substr(1), name)) {
      // Refusing a close with nothing open keeps the counter from going negative and leaves the
      // tag visible as text.
      if (*depth == 0) return false;
      --*depth;
      return true;
    }
  }
  if (EqualsIgnoreCase(tag, "/color")) {
    if (open.colours.empty()) return false;
    open.colours.pop_back();
    return true;
  }
  if (EqualsIgnoreCase(tag, "/size")) {
    if (open.sizes.empty()) return false;
    open.sizes.pop_back();
    return true;
  }
  if (StartsWithIgnoreCase(tag, "color=")) {
    auto c = RichText::ParseColour(Unquote(tag.substr(6)));
    if (!c) return false;
    open.colours.push_back(*c);
    return true;
  }
  if (StartsWithIgnoreCase(tag, "size=")) {
    std::string_view v = Unquote(tag.substr(5));
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number must fill the whole value, so "12px" is refused, as are "0", "-3" and a number
    // too big for int.
    if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return false;
    open.sizes.push_back(n);
    return true;
  }
  return false;
}

// The innermost open colour and size win, and the base returns once their stack is empty. Bold and
// italic only add to the base, so </b> can't switch off a bold base.
Style Current(const Open& open, const Style& base) {
  Style s = base;
  if (!open.colours.empty()) s.color = open.colours.back();
  if (!open.sizes.empty()) s.size = open.sizes.back();
  s.bold = base.bold || open.bold > 0;
  s.italic = base.italic || open.italic > 0;
  return s;
}

}  // namespace

std::optional<Color> RichText::ParseColour(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
      return std::nullopt;
    uint32_t digits[8];
    for (size_t i = 0; i < hex.size(); ++i) {
      int d = HexDigit(hex[i]);
      if (d < 0) return std::nullopt;
      digits[i] = static_cast<uint32_t>(d);
    }
    uint32_t rgba = 0;
    if (hex.size() <= 4) {  // one digit per channel, doubled: #F80 is #FF8800
      for (size_t i = 0; i < 4; ++i) {
        // Without a fourth digit alpha becomes 0xf, doubled to 0xff, so #F80 packs to 0xff8800ff,
        // which is opaque.
        uint32_t d = i < hex.size() ? digits[i] : 0xf;
        rgba = (rgba << 8) | (d << 4) | d;
      }
    } else {
      // With six digits the last two places are filled with 0xf, giving an opaque colour; eight
      // digits bring their own alpha.
      for (size_t i = 0; i < 8; ++i) rgba = (rgba << 4) | (i < hex.size() ? digits[i] : 0xf);
    }
    return FromRgba(rgba);
  }
  for (const NamedColour& n : kNamedColours)
    if (EqualsIgnoreCase(value, n.name)) return FromRgba(n.rgba);
  return std::nullopt;
}

std::vector<RichText::Run> RichText::Parse(std::string_view text, Color baseColour, int baseSize,
                                           bool baseBold) {
  const Style base{baseColour, baseSize, baseBold, false};
  Open open;
  std::vector<Run> runs;
  std::string pending;
  Style pendingStyle = base;

  // Ends the current run. Merging with the previous run matters when tags surround nothing: in
  // "a<b></b>c" the text on both sides has the same style and becomes one run, "ac".
  auto flush = [&] {
    if (pending.empty()) return;
    Run r{std::move(pending), pendingStyle.color, pendingStyle.size, pendingStyle.bold,
          pendingStyle.italic};
    // A moved-from string has no guaranteed content, so it is emptied before it gathers the next
    // run.
    pending.clear();
    if (!runs.empty()) {
      Run& last = runs.back();
      if (last.color == r.color && last.size == r.size && last.bold == r.bold &&
          last.italic == r.italic) {
        last.text += r.text;
        return;
      }
    }
    runs.push_back(std::move(r));
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        // Not a tag: this '<' is text, and a later '<' before the '>' may still open one.
        Open trial = open;
        if (ApplyTag(text.substr(i + 1, close - i - 1), trial)) {
          // Must come before pendingStyle changes, since the gathered text belongs to the style
          // before this tag.
          flush();
          open = std::move(trial);
          pendingStyle = Current(open, base);
          i = close + 1;
          continue;
        }
      }
    }
    pending += text[i];
    ++i;
  }
  flush();
  return runs;
}

std::string RichText::PlainText(std::string_view text) {
  std::string out;
  // Colour and size are arbitrary here, as only the text of the runs is used.
  for (const Run& r : Parse(text, Color::White(), 1)) out += r.text;
  return out;
}

}  // namespace engine
