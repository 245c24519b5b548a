/*
 * Turns a text widget's settings into what drawing needs: styled runs, a font size and a pinning
 * point.
 */
#include "engine/Text.h"

#include <algorithm>

namespace engine {

std::vector<RichText::Run> Text::Runs() const {
  if (richText) return RichText::Parse(text, color, std::max(1, fontSize), bold);
  if (text.empty()) return {};
  return {RichText::Run{text, color, std::max(1, fontSize), bold, false}};
}

int Text::FitFontSize(Vector2 box, const std::function<Vector2(int size)>& measure) const {
  if (!bestFit || !measure) return std::max(1, fontSize);
  int lo = std::max(1, std::min(bestFitMin, bestFitMax));
  int hi = std::max(1, std::max(bestFitMin, bestFitMax));
  auto fits = [&](int size) {
    Vector2 m = measure(size);
    return m.x <= box.x && m.y <= box.y;
  };
  if (!fits(lo)) return lo;
  // Text grows with its size, so the sizes that fit are the ones up to some largest.
  while (lo < hi) {
    // Rounding up keeps mid above lo, so each pass shrinks the range; with 10 and 11, rounding
    // down would try 10 forever.
    int mid = lo + (hi - lo + 1) / 2;
    if (fits(mid)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

Vector2 Text::AlignmentPoint() const {
  // The enum runs row by row from the top: MiddleRight is 5, column 2 and row 1, giving (1, 0.5).
  int a = static_cast<int>(alignment);
  return {static_cast<float>(a % 3) / 2, 1 - static_cast<float>(a / 3) / 2};
}

}  // namespace engine
