#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/MappedFile.h"
#include "backends/QuadBatch.h"
#include "backends/TextureAtlas.h"
#include "engine/DrawList.h"
#include "engine/Math.h"
#include "platform/LruCache.h"

struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

// Draws the text commands of a draw list onto one SDL renderer (through the shared batch) with
// SDL2_ttf: DejaVu Sans and
// DejaVu Sans Bold (and their obliques for italics), word wrapping inside the text's box, the
// alignment, line spacing and best-fit size of the Text, rich-text colours and sizes per run, and
// the outline as four offset copies under the glyphs. Keeps the font files mapped, the fonts
// by size, the layouts of texts it has seen and the glyph runs as white pictures in the shared
// atlas (tinted when drawn), all bounded. A missing font is one logged line, after which text is
// skipped.
class TextRenderer {
 public:
  struct Piece {
    uint32_t run = 0;  // index among the command's runs
    std::string text;
    int style = 0;  // bit 0 bold, bit 1 italic
    int pixelSize = 0;
    float x = 0, y = 0, width = 0, height = 0;  // layout pixels, y down from the box's top left
  };
  struct Layout {
    int fontSize = 0;  // canvas units, after best fit
    std::vector<Piece> pieces;
    engine::Vector2 extent;  // of the laid-out block, layout pixels
  };

  TextRenderer(TextureAtlas& atlas, QuadBatch& batch, const std::string& fontDirectory,
               size_t cacheBytes);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool hasFonts() const { return fontsLoaded_; }
  // Returns the number of glyph-run copies it issued.
  int Draw(const engine::DrawList& list, const engine::DrawCommand& command);
  // The layout of a text command (cached); null without fonts.
  const Layout* LayoutOf(const engine::DrawList& list, const engine::DrawCommand& command);

  size_t cachedBytes() const { return glyphs_.bytes(); }
  int64_t glyphRunsRendered() const { return rendered_; }

 private:
  struct FontFile {
    MappedFile data;
    bool synthetic = false;  // an oblique drawn from the upright face (whose data it reads)
  };
  TTF_Font* Font(int style, int pixelSize);
  Layout Compute(const engine::DrawList& list, const engine::DrawCommand& command);
  bool LayoutAt(const engine::DrawList& list, const engine::DrawCommand& command, int fontSize,
                Layout& out);
  const TextureAtlas::Picture* Glyphs(const Piece& piece);

  TextureAtlas& atlas_;
  QuadBatch& batch_;
  FontFile files_[4];  // regular, bold, italic, bold italic
  std::string directory_;
  bool fontsLoaded_ = false;
  LruCache<TTF_Font*> fonts_;
  LruCache<Layout> layouts_;
  LruCache<TextureAtlas::Picture> glyphs_;
  std::string key_;  // reused for lookups
  int64_t rendered_ = 0;
};

}  // namespace platform
