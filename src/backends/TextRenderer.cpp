/*
 * Turns text draw commands into textured quads in three cached steps: a command is laid out into
 * positioned pieces, each piece is rendered once as a white glyph picture in the texture atlas,
 * and drawing queues tinted quads that sample it. Layouts, glyph pictures and open fonts sit in
 * separate bounded caches, so a repeated text normally costs only its quads. The lookups share one
 * scratch key, which a nested font lookup overwrites. A font that fails to open switches all text
 * off, and from then on the steps return null or draw nothing.
 */
#include "backends/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Log.h"

namespace platform {
namespace {

// Indexed by the style bits used throughout: 1 is bold, 2 is italic, so 3 is the bold oblique
// face.
constexpr const char* kFontFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                       "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
// An open font holds its face, shaper and glyph caches (about 150 KB). A screen's texts draw from
// a few sizes; a best-fit search opens many once, and the laid-out texts and their glyph runs are
// cached, so a font is needed again only for a new text at its size: the least recently used go.
constexpr size_t kMaxFonts = 8;
constexpr size_t kMaxLayouts = 4096;
constexpr size_t kMaxGlyphRuns = 8192;
constexpr int kMaxPixelSize = 512;

// Appends the value's bytes as they lie in memory. The numbers have a fixed width, so a style and
// a size followed by free text cannot run together into another entry's key.
template <class T>
void AppendRaw(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

// Each font is inserted at a cost of 1, so both of that cache's limits count fonts. The other two
// are charged in bytes: with cacheBytes of 64 MB, layouts get 8 MB and glyph pictures 16 MB.
TextRenderer::TextRenderer(TextureAtlas& atlas, QuadBatch& batch, const std::string& fontDirectory,
                           size_t cacheBytes)
    : atlas_(atlas),
      batch_(batch),
      fonts_(kMaxFonts, kMaxFonts, [](TTF_Font*& f) { TTF_CloseFont(f); }),
      layouts_(cacheBytes / 8, kMaxLayouts),
      // Quads waiting in the batch may still use a texture that is dropped.
      glyphs_(cacheBytes / 4, kMaxGlyphRuns, [this](TextureAtlas::Picture& p) {
        batch_.Flush();
        atlas_.Release(p);
      }) {
  if (TTF_Init() != 0) {
    engine::Log::Error(std::string("Text is not drawn: the font library did not start (") +
                       TTF_GetError() + ")");
    return;
  }
  std::string dir = fontDirectory.empty() ? "." : fontDirectory;
  // Only the two upright faces are required at start; fontsLoaded_ is set once both are open.
  for (int i = 0; i < 2; ++i) {
    std::string path = dir + "/" + kFontFiles[i];
    if (!files_[i].data.Open(path)) {
      engine::Log::Error("Text is not drawn: no font at '" + path +
                         "' (install fonts-dejavu-core)");
      return;
    }
  }
  // The oblique faces are read when an italic is first drawn.
  directory_ = dir;
  fontsLoaded_ = true;
}

// Fonts have to be closed before TTF_Quit shuts the library down, so the caches are emptied here
// and not left to the member destructors.
TextRenderer::~TextRenderer() {
  glyphs_.Clear();
  fonts_.Clear();
  TTF_Quit();
}

// The cache owns the returned font, and a later call for another style or size may close it. Use
// it before asking for the next one, and do not store it.
TTF_Font* TextRenderer::Font(int style, int pixelSize) {
  if (!fontsLoaded_) return nullptr;
  // Clamped before the key is built, so that requests for 600 and 512 share one entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  key_.clear();
  AppendRaw(key_, style);
  AppendRaw(key_, pixelSize);
  if (TTF_Font** f = fonts_.Find(key_)) return *f;
  FontFile& file = files_[style & 3];
  if ((style & 2) && file.data.empty() && !file.synthetic &&
      !file.data.Open(directory_ + "/" + kFontFiles[style & 3]))
    file.synthetic = true;  // without the oblique face, italics are slanted from the upright one
  const MappedFile& data = file.synthetic ? files_[style & 1].data : file.data;
  // The font reads from the mapped file for as long as it is open, so files_ must outlive it. The
  // 1 passed to TTF_OpenFontRW hands over the SDL_RWops, which is closed even when opening fails.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    engine::Log::Error(std::string("Text is not drawn: a font did not open (") + TTF_GetError() +
                       ")");
    fontsLoaded_ = false;
    return nullptr;
  }
  if (file.synthetic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
  std::string key = key_;
  return fonts_.Insert(key, font, 1);
}

// Lays the text out at one font size, in the pixel units of the box, and returns whether it fits.
// False also means that a font did not open, and then `out` is incomplete; callers tell the two
// apart by fontsLoaded_.
bool TextRenderer::LayoutAt(const engine::DrawList& list, const engine::DrawCommand& command,
                            int fontSize, Layout& out) {
  out.fontSize = fontSize;
  out.pieces.clear();
  const engine::Vector2 box = command.paintSize;
  const float scale = static_cast<float>(fontSize) / static_cast<float>(command.fontSize);
  auto runs = list.RunsOf(command);

  struct Line {
    size_t firstPiece = 0;
    float width = 0;  // up to the end of its last word
    int ascent = 0;
    int skip = 0;
    int height = 0;
  };
  std::vector<Line> lines;
  Line line;
  float x = 0;           // pen position on the line
  bool hasWord = false;  // the line holds a word (wrapping never leaves a line empty)
  bool wrapped = false;  // the line began where a long line wrapped
  std::string token;

  // Closes the current line; its pieces run from its firstPiece up to that of the next line. A
  // skip of 0 means nothing was measured on it, as for the middle line of "a\n\nb".
  auto endLine = [&](TTF_Font* font) {
    if (line.skip == 0 && font) {  // an empty line takes the height of the font it is in
      line.ascent = TTF_FontAscent(font);
      line.skip = TTF_FontLineSkip(font);
      line.height = TTF_FontHeight(font);
    }
    lines.push_back(line);
    line = Line{};
    line.firstPiece = out.pieces.size();
    x = 0;
    hasWord = false;
    wrapped = false;
  };

  TTF_Font* font = nullptr;
  for (uint32_t r = 0; r < runs.size(); ++r) {
    const engine::TextRunDraw& run = runs[r];
    int style = (run.bold ? 1 : 0) | (run.italic ? 2 : 0);
    // Runs keep their proportions when best fit tries another size. With a command size of 20
    // tried at 30, a run of size 10 and a unitScale of 2 gives 10 * 1.5 * 2 = 30 pixels.
    int px = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(run.size) * scale * command.unitScale)));
    font = Font(style, px);
    if (!font) return false;
    std::string_view text = list.Str(run.text);
    size_t pos = 0;
    bool pieceOpen = false;  // the last piece belongs to this run and this line
    while (pos < text.size()) {
      if (text[pos] == '\n') {
        endLine(font);
        pieceOpen = false;
        ++pos;
        continue;
      }
      auto blank = [](char c) { return c == ' ' || c == '\t'; };
      bool space = blank(text[pos]);
      size_t end = pos;
      while (end < text.size() && text[end] != '\n' && blank(text[end]) == space) ++end;
      token.clear();
      // A tab is as wide as four spaces (the SDK's log entries indent with tabs).
      for (char c : text.substr(pos, end - pos)) {
        if (c == '\t')
          token.append(4, ' ');
        else
          token.push_back(c);
      }
      pos = end;
      if (space && wrapped && !hasWord) continue;  // a wrapped line drops the spaces it broke at
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, token.c_str(), &w, &h) != 0) continue;
      // Only a word can wrap, and only after another word, so one wider than the box stays on its
      // own line and overhangs. In a box of 100, a word of 30 at x = 80 reaches 110 and moves
      // down; the half pixel absorbs rounding.
      if (!space && hasWord && x + static_cast<float>(w) > box.x + 0.5f) {
        endLine(font);
        wrapped = true;
        pieceOpen = false;
      }
      // Consecutive tokens of one run on one line join into a single piece, which is later
      // rendered and drawn as one picture.
      if (!pieceOpen) {
        Piece& p = out.pieces.emplace_back();
        p.run = r;
        p.style = style;
        p.pixelSize = px;
        p.x = x;
        pieceOpen = true;
      }
      out.pieces.back().text += token;
      x += static_cast<float>(w);
      out.pieces.back().width = x - out.pieces.back().x;
      // Spaces advance the pen but not the line's width, so trailing spaces neither shift an
      // aligned line nor make a text fail to fit.
      if (!space) {
        hasWord = true;
        line.width = x;
      }
      line.ascent = std::max(line.ascent, TTF_FontAscent(font));
      line.skip = std::max(line.skip, TTF_FontLineSkip(font));
      line.height = std::max(line.height, TTF_FontHeight(font));
    }
  }
  // A text ending in a newline gets no extra empty line: "a\n" is one line high.
  if (line.skip != 0 || out.pieces.size() > line.firstPiece) endLine(font);

  // Stack the lines, then pin the block and each line where the alignment says.
  float spacing = command.lineSpacing > 0 ? command.lineSpacing : 1;
  float blockHeight = 0, widest = 0;
  // The last line counts its glyph height, the others their line skip. Two lines with skip 24 and
  // height 22 at spacing 1 make 46.
  for (size_t i = 0; i < lines.size(); ++i) {
    blockHeight += i + 1 < lines.size() ? static_cast<float>(lines[i].skip) * spacing
                                        : static_cast<float>(lines[i].height);
    widest = std::max(widest, lines[i].width);
  }
  engine::Vector2 align = engine::AlignmentFractions(command.alignment);
  float top = (box.y - blockHeight) * align.y;
  for (size_t i = 0; i < lines.size(); ++i) {
    size_t endPiece = i + 1 < lines.size() ? lines[i + 1].firstPiece : out.pieces.size();
    // The free space is shared out by the alignment fraction: a line of 120 in a box of 200 at 0.5
    // starts at 40. A line of 220 starts at -10, overhanging both sides equally.
    float left = (box.x - lines[i].width) * align.x;
    for (size_t p = lines[i].firstPiece; p < endPiece; ++p) {
      Piece& piece = out.pieces[p];
      TTF_Font* f = Font(piece.style, piece.pixelSize);
      piece.x += left;
      // Puts mixed sizes on one baseline: where the line's ascent is 30, a piece with ascent 20
      // starts 10 lower.
      piece.y = top + static_cast<float>(lines[i].ascent - (f ? TTF_FontAscent(f) : 0));
      piece.height = f ? static_cast<float>(TTF_FontHeight(f)) : 0;
    }
    top += static_cast<float>(lines[i].skip) * spacing;
  }
  // Blank pieces would draw nothing. They can go only now, since the lines refer to pieces by
  // index until they are placed.
  std::erase_if(out.pieces,
                [](const Piece& p) { return p.text.find_first_not_of(' ') == std::string::npos; });
  out.extent = {widest, blockHeight};
  return widest <= box.x + 0.5f && blockHeight <= box.y + 0.5f;
}

TextRenderer::Layout TextRenderer::Compute(const engine::DrawList& list,
                                           const engine::DrawCommand& command) {
  Layout layout;
  if (!command.bestFit) {
    LayoutAt(list, command, command.fontSize, layout);
    return layout;
  }
  // The largest size from bestFitMin to bestFitMax that fits, or the smallest when none does
  // (as Text::FitFontSize has it).
  int lo = std::max(1, std::min(command.bestFitMin, command.bestFitMax));
  int hi = std::max(1, std::max(command.bestFitMin, command.bestFitMax));
  if (!LayoutAt(list, command, lo, layout)) return layout;
  Layout best = layout;
  // `best` is the layout at `lo`, which fits, and sizes above `hi` are ruled out. Rounding `mid`
  // up guarantees progress: with 10 and 11 left it tries 11, where rounding down would try 10
  // forever.
  while (lo < hi) {
    int mid = lo + (hi - lo + 1) / 2;
    if (LayoutAt(list, command, mid, layout)) {
      lo = mid;
      best = layout;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

const TextRenderer::Layout* TextRenderer::LayoutOf(const engine::DrawList& list,
                                                   const engine::DrawCommand& command) {
  if (!fontsLoaded_ || command.runCount == 0) return nullptr;
  key_.clear();
  engine::AppendTextLayoutKey(list, command, key_);
  if (Layout* found = layouts_.Find(key_)) return found;
  // Compute opens fonts through Font, which overwrites key_, so the key is copied first.
  std::string key = key_;
  Layout layout = Compute(list, command);
  // A font failure during Compute leaves a partial layout, which must not enter the cache.
  if (!fontsLoaded_) return nullptr;
  size_t bytes = sizeof(Layout) + key.size();
  for (const Piece& p : layout.pieces) bytes += sizeof(Piece) + p.text.size();
  return &layouts_.Insert(key, std::move(layout), bytes);
}

// Pictures are rendered white and take their colour from the quad, so one picture serves every
// colour and the outline too. On failure nothing is cached, and the next draw tries again.
const TextureAtlas::Picture* TextRenderer::Glyphs(const Piece& piece) {
  key_.clear();
  AppendRaw(key_, piece.style);
  AppendRaw(key_, piece.pixelSize);
  key_.append(piece.text);
  if (TextureAtlas::Picture* p = glyphs_.Find(key_)) {
    // The atlas can invalidate a picture that is still cached here; such an entry is dropped and
    // rendered anew.
    if (atlas_.Valid(*p)) return p;
    glyphs_.Erase(key_);
  }
  std::string key = key_;
  TTF_Font* font = Font(piece.style, piece.pixelSize);
  if (!font) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, piece.text.c_str(), {255, 255, 255, 255});
  if (!surface) return nullptr;
  std::optional<TextureAtlas::Picture> picture;
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(surface) == 0) {
    picture = atlas_.Store(static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h,
                           surface->pitch);
    SDL_UnlockSurface(surface);
  }
  size_t bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
  SDL_FreeSurface(surface);
  if (!picture) return nullptr;
  ++rendered_;
  return &glyphs_.Insert(key, *picture, bytes);
}

// Returns the number of quads queued. `layout` stays valid through the loop because Glyphs changes
// the glyph and font caches but not layouts_.
int TextRenderer::Draw(const engine::DrawList& list, const engine::DrawCommand& command) {
  const Layout* layout = LayoutOf(list, command);
  // Written as a negated test so that a NaN size is refused too; the sizes are divisors below.
  if (!layout || !(command.paintSize.x > 0 && command.paintSize.y > 0)) return 0;
  int copies = 0;
  auto runs = list.RunsOf(command);
  engine::Vector2 o = command.outlineOffset;
  const engine::Vector2 outlineOffsets[4] = {{o.x, o.y}, {o.x, -o.y}, {-o.x, o.y}, {-o.x, -o.y}};
  int passes = command.outline ? 5 : 1;
  auto byte = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  // With an outline, passes 0 to 3 draw the diagonal copies and pass 4 the text over them. Without
  // one, the single pass is the text.
  for (int pass = 0; pass < passes; ++pass) {
    bool edge = pass < passes - 1;
    engine::Vector2 offset = edge ? outlineOffsets[pass] : engine::Vector2{};
    for (const Piece& piece : layout->pieces) {
      engine::Color c = edge ? command.outlineColor : runs[piece.run].color;
      if (!(c.a > 0)) continue;
      const TextureAtlas::Picture* glyphs = Glyphs(piece);
      if (!glyphs) continue;
      const TextureAtlas::Slot& s = glyphs->slot;
      // The run's rectangle in the text's box (fractions), through the box's placement.
      float x0 = (piece.x + offset.x) / command.paintSize.x;
      float y0 = (piece.y + offset.y) / command.paintSize.y;
      float x1 = x0 + static_cast<float>(s.width) / command.paintSize.x;
      float y1 = y0 + static_cast<float>(s.height) / command.paintSize.y;
      auto at = [&](float fx, float fy) {
        engine::Vector2 p = command.PointAt({fx, fy});
        return SDL_FPoint{p.x, p.y};
      };
      auto pw = static_cast<float>(s.pageWidth), ph = static_cast<float>(s.pageHeight);
      float u0 = static_cast<float>(s.x) / pw, u1 = static_cast<float>(s.x + s.width) / pw;
      float v0 = static_cast<float>(s.y) / ph, v1 = static_cast<float>(s.y + s.height) / ph;
      const SDL_FPoint corners[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
      const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
      batch_.Quad(s.texture, corners, uv, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
      ++copies;
    }
  }
  return copies;
}

}  // namespace platform
