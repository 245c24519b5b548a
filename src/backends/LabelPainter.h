#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "art/ArtKit.h"
#include "art/Rgba.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Writes short labels onto a finished picture with the game's fonts (DejaVu Sans and its bold,
// through SDL_ttf), for the pictures the tools draw, such as the balance chart. Needs no display
// and no renderer; the same text gives the same pixels on every machine with the same fonts.
// Owns its opened fonts (a few sizes). Main thread only.
class LabelPainter {
 public:
  enum class Align { Left, Centre, Right };

  // Null, with one line in `error`, when the fonts are not in `fontDirectory`.
  static std::unique_ptr<LabelPainter> Create(
      const std::string& fontDirectory = "/usr/share/fonts/truetype/dejavu",
      std::string* error = nullptr);
  ~LabelPainter();
  LabelPainter(const LabelPainter&) = delete;
  LabelPainter& operator=(const LabelPainter&) = delete;

  // The width of the text in pixels at that size.
  int Width(std::string_view text, int pixelSize, bool bold = false);
  // Draws the text over the picture (straight-alpha "over"), its box aligned to x as asked and
  // its line box's vertical middle at y. Text outside the picture is cut off. `upright` turns it a
  // quarter counter-clockwise about (x, y), reading bottom to top, for the titles of vertical
  // axes.
  void Draw(art::Pixels& picture, std::string_view text, float x, float y, int pixelSize,
            art::Rgba colour, Align align = Align::Left, bool bold = false, bool upright = false);

 private:
  LabelPainter() = default;
  TTF_Font* Font(int pixelSize, bool bold);

  std::string files_[2];
  struct Opened {
    int size;
    bool bold;
    TTF_Font* font;
  };
  std::vector<Opened> fonts_;
  bool started_ = false;  // the font library was started for this painter
};

// Writes a picture as a PNG through a temporary file beside it, so that a failed write leaves no
// partial file; false with one line in `error`.
bool WritePng(const art::Pixels& picture, const std::string& path, std::string* error);

}  // namespace platform
