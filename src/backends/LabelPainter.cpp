/*
 * Renders a label in white through SDL_ttf and lays its coverage, tinted with the asked colour,
 * pixel by pixel over an ARGB picture in memory. Create finds both font files and starts the
 * library; Width and Draw then take their fonts from one cache, filled on first use and closed by
 * the destructor. WritePng checks the picture's size and hands it to the PNG writer.
 */
#include "backends/LabelPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <SDL_ttf.h>

#include "backends/PngFile.h"

namespace platform {
namespace {

constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";

float Channel(uint32_t word, int shift) {
  return static_cast<float>((word >> shift) & 0xff) / 255.0f;
}

uint32_t Word(float a, float r, float g, float b) {
  auto byte = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// Straight-alpha "over" of one pixel of `colour` at coverage `alpha`.
void Blend(uint32_t& dst, art::Rgba colour, float alpha) {
  float sa = colour.a * alpha;
  if (sa <= 0) return;
  float da = Channel(dst, 24);
  float oa = sa + da * (1 - sa);
  if (oa <= 0) return;
  // Dividing by oa undoes the alpha weighting, as stored colours are not premultiplied. Over a
  // fully transparent pixel da = 0 and oa = sa, so the colour comes out unchanged; at sa = 0.5
  // over an opaque pixel it is the mean of both.
  auto mix = [&](float s, float d) { return (s * sa + d * da * (1 - sa)) / oa; };
  dst = Word(oa, mix(colour.r, Channel(dst, 16)), mix(colour.g, Channel(dst, 8)),
             mix(colour.b, Channel(dst, 0)));
}

}  // namespace

std::unique_ptr<LabelPainter> LabelPainter::Create(const std::string& fontDirectory,
                                                   std::string* error) {
  namespace fs = std::filesystem;
  std::unique_ptr<LabelPainter> painter(new LabelPainter());
  const char* names[2] = {kRegular, kBold};
  for (int i = 0; i < 2; ++i) {
    fs::path file = fs::path(fontDirectory) / names[i];
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
      if (error) *error = "the font '" + file.string() + "' is missing";
      return nullptr;
    }
    painter->files_[i] = file.string();
  }
  if (TTF_Init() != 0) {
    if (error) *error = std::string("the font library did not start (") + TTF_GetError() + ")";
    return nullptr;
  }
  // Set only after TTF_Init succeeds, so a painter dropped on an earlier return does not call
  // TTF_Quit.
  painter->started_ = true;
  return painter;
}

LabelPainter::~LabelPainter() {
  // Fonts have to be closed while the library is still running.
  for (const Opened& o : fonts_) TTF_CloseFont(o.font);
  if (started_) TTF_Quit();
}

TTF_Font* LabelPainter::Font(int pixelSize, bool bold) {
  // Clamped before the lookup, so sizes 1 and 4 share one entry.
  pixelSize = std::clamp(pixelSize, 4, 400);
  for (const Opened& o : fonts_)
    if (o.size == pixelSize && o.bold == bold) return o.font;
  TTF_Font* font = TTF_OpenFont(files_[bold ? 1 : 0].c_str(), pixelSize);
  // A failed open is not cached; the next call tries again.
  if (font) fonts_.push_back({pixelSize, bold, font});
  return font;
}

int LabelPainter::Width(std::string_view text, int pixelSize, bool bold) {
  TTF_Font* font = Font(pixelSize, bold);
  int w = 0, h = 0;
  if (!font || text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
  return w;
}

void LabelPainter::Draw(art::Pixels& picture, std::string_view text, float x, float y,
                        int pixelSize, art::Rgba colour, Align align, bool bold, bool upright) {
  TTF_Font* font = Font(pixelSize, bold);
  if (!font || text.empty()) return;
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended(font, std::string(text).c_str(), {255, 255, 255, 255});
  if (!rendered) return;
  // Fixes the layout at one 32-bit word per pixel with alpha in the top byte, which the loop reads
  // as coverage.
  SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!glyphs) return;

  // Along the text: where it starts; across it: the line box centred on y.
  float along = align == Align::Left     ? 0
                : align == Align::Centre ? -static_cast<float>(glyphs->w) / 2
                                         : -static_cast<float>(glyphs->w);
  // lround takes halves away from zero: a box 15 high starts at -8 and covers y - 8 to y + 6.
  int across0 = static_cast<int>(std::lround(-static_cast<float>(glyphs->h) / 2));
  int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
  int start = static_cast<int>(std::lround(along));
  SDL_LockSurface(glyphs);
  for (int gy = 0; gy < glyphs->h; ++gy) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(glyphs->pixels) + static_cast<ptrdiff_t>(gy) * glyphs->pitch);
    for (int gx = 0; gx < glyphs->w; ++gx) {
      float alpha = Channel(row[gx], 24);
      if (alpha <= 0) continue;
      // Upright, the text runs towards smaller y and its rows towards larger x. Centred and 40
      // wide, start is -20, so column 0 lands at oy + 20 and column 39 at oy - 19.
      int px = upright ? ox + across0 + gy : ox + start + gx;
      int py = upright ? oy - start - gx : oy + across0 + gy;
      // Keeps the index below within argb, which must hold width * height words.
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      Blend(picture.argb[static_cast<size_t>(py) * static_cast<size_t>(picture.width) +
                         static_cast<size_t>(px)],
            colour, alpha);
    }
  }
  SDL_UnlockSurface(glyphs);
  SDL_FreeSurface(glyphs);
}

bool WritePng(const art::Pixels& picture, const std::string& path, std::string* error) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.argb.size() !=
          static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
    if (error) *error = "cannot write '" + path + "': the picture is empty";
    return false;
  }
  return WriteArgbPng(picture.argb.data(), picture.width, picture.height, picture.width * 4, path,
                      error);
}

}  // namespace platform
