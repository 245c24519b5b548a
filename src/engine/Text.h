#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/RichText.h"

namespace engine {

// A text widget: the string, its look and its layout rules. Data for the draw list, which measures
// and draws the glyphs; no per-frame hooks.
class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };

  std::string text;
  int fontSize = 28;
  Alignment alignment = Alignment::UpperLeft;
  bool bold = false;
  bool richText = true;  // honour the tags of RichText
  // Best fit: the largest size from bestFitMin to bestFitMax at which the text fits its rectangle.
  bool bestFit = false;
  int bestFitMin = 10;
  int bestFitMax = 40;
  float lineSpacing = 1;
  // A coloured edge around the glyphs (the payment labels fade theirs with the text).
  struct Outline {
    bool enabled = false;
    Color color = Color::Black();
    Vector2 distance{1, -1};
  };
  Outline outline;

  // Styled runs to draw: the parsed tags with richText, else the whole text in the base style.
  std::vector<RichText::Run> Runs() const;
  // The font size to draw with. `measure` gives the size the text takes at a font size (the
  // renderer's font metrics); with bestFit this is the largest size from bestFitMin to bestFitMax
  // whose measure fits `box`, or bestFitMin when none does. Sizes below 1 count as 1.
  int FitFontSize(Vector2 box, const std::function<Vector2(int size)>& measure) const;
  // The alignment as fractions of the rectangle (0..1, y up): where the text block is pinned.
  Vector2 AlignmentPoint() const;
};

}  // namespace engine
