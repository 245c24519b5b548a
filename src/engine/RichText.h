#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// The rich-text subset of UI texts and log lines, as a pure parser:
//   <color=#RRGGBB>  <color=#RRGGBBAA>  <color=#RGB>  <color=#RGBA>  <color=name>  ... </color>
//   <size=N> ... </size>   <b> ... </b>   <i> ... </i>
// Tags nest; a value may be quoted. A tag that is not one of these, has a bad value, or closes
// nothing is kept as plain text. A tag left open applies to the end of the text.
class RichText {
 public:
  struct Run {
    std::string text;
    Color color;
    int size = 0;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const Run&, const Run&) = default;
  };

  // Runs of uniform style in reading order; neighbours of equal style are merged and empty runs
  // dropped, so plain text gives one run (none for an empty text).
  static std::vector<Run> Parse(std::string_view text, Color baseColour, int baseSize,
                                bool baseBold = false);
  // The text without its tags.
  static std::string PlainText(std::string_view text);
  // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name (red, green, blue, yellow, black,
  // white, grey/gray, orange, cyan/aqua, magenta/fuchsia, brown, purple, lime, navy, teal, olive,
  // maroon, silver, darkblue, lightblue); any case. None for anything else.
  static std::optional<Color> ParseColour(std::string_view value);
};

}  // namespace engine
