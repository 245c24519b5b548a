/*
 * Turns a draw list into canvas calls on the page. Draw walks the commands in order between the
 * page's begin and end calls, sets each one's clip and sends it on as a plain box, a picture or
 * text. Pictures and glyph runs are looked up in one shared cache by a key built in key_, and
 * painted and handed to the page only on a miss. Geometry goes through BoxTransform, so position,
 * scale and rotation are left to the canvas. Image pointers refer to cache entries and are used at
 * once, before another insertion can evict them.
 */
#include "web/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/ArtKit.h"
#include "engine/DrawList.h"
#include "web/PageCalls.h"

namespace web {
namespace {

constexpr size_t kMaxImages = 4096;
// As the desktop's drawer: pictures are painted at most this large.
constexpr int kMaxPaintSide = 4096;
constexpr int64_t kMaxPaintPixels = int64_t{8} << 20;

// Clamped before scaling, so an out-of-range colour cannot wrap in the cast; 0.5 gives 127.5,
// which rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Red sits in the top byte: callers shift right by 8 to get 0xRRGGBB, or OR in 0xff to force full
// opacity.
uint32_t Rgba(engine::Color c) {
  return uint32_t{Byte(c.r)} << 24 | uint32_t{Byte(c.g)} << 16 | uint32_t{Byte(c.b)} << 8 |
         Byte(c.a);
}

// Raw bytes have a fixed length per type, so key fields need no separators; the one part of
// varying length, a name or text, is appended last.
template <class T>
void AppendRaw(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PaintPixels(engine::Vector2 size, int& w, int& h) {
  double pw = std::max(1.0, std::round(static_cast<double>(size.x)));
  double ph = std::max(1.0, std::round(static_cast<double>(size.y)));
  // One factor for both sides keeps the proportions: 8192 × 1024 is halved to 4096 × 512 by the
  // side limit, while 5000 × 5000 becomes 2896 × 2896 by the pixel limit.
  double shrink = std::min({1.0, kMaxPaintSide / pw, kMaxPaintSide / ph,
                            std::sqrt(static_cast<double>(kMaxPaintPixels) / (pw * ph))});
  w = std::max(1, static_cast<int>(pw * shrink));
  h = std::max(1, static_cast<int>(ph * shrink));
}

// The canvas transform that maps the unit square onto the part `box` (fractions) of the command.
struct Affine {
  float m[6];
};
// Three mapped corners are enough for an affine map. The first two numbers are the box's x edge,
// the next two its y edge and the last two its origin, the order a canvas transform takes.
Affine BoxTransform(const engine::DrawCommand& c, engine::Rect box) {
  engine::Vector2 o = c.PointAt({box.x, box.y});
  engine::Vector2 ex = c.PointAt({box.xMax(), box.y});
  engine::Vector2 ey = c.PointAt({box.x, box.yMax()});
  return {{ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, o.x, o.y}};
}

// Pictures shown at their painted size and upright are copied texel for texel, as the desktop's
// software renderer does; scaled or turned ones are filtered.
int Smooth(const Affine& t, float sw, float sh) {
  if (t.m[1] != 0 || t.m[2] != 0) return 1;
  // Sizes are compared without their signs, so a mirrored picture still counts as upright. Half a
  // pixel is tolerated: 100 texels over 100.4 pixels are copied, over 101 they are filtered.
  return std::fabs(std::fabs(t.m[0]) - sw) > 0.5f || std::fabs(std::fabs(t.m[3]) - sh) > 0.5f;
}

// A radial fill's outline in the unit square: a fan from the centre through every box corner
// inside the arc, so its edges stay straight (as the desktop draws it); empty for no arc.
std::vector<float> FanPoints(const engine::DrawCommand& c) {
  float start = c.arcStartDegrees, sweep = std::clamp(c.arcSweepDegrees, -360.0f, 360.0f);
  if (sweep == 0) return {};
  float end = start + sweep, lo = std::min(start, end), hi = std::max(start, end);
  std::vector<float> angles{start};
  // Box corners lie at 45 degrees plus multiples of 90. One that falls exactly on either end of
  // the arc is left out, because that end is added itself.
  for (float corner = 45 + 90 * std::ceil((lo - 45) / 90); corner < hi; corner += 90)
    if (corner > lo) angles.push_back(corner);
  // Corners were collected in rising order, but a negative sweep runs downwards. Start 90 with
  // sweep -90 visits 90, 45 and 0, giving (0.5, 0), (1, 0) and (1, 0.5) after the centre: the top
  // right quarter.
  if (sweep < 0) std::reverse(angles.begin() + 1, angles.end());
  angles.push_back(end);
  std::vector<float> points{0.5f, 0.5f};
  for (float a : angles) {
    double r = static_cast<double>(a) * std::numbers::pi / 180.0;
    auto cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
    // Dividing by the larger component pushes the point from the circle out to the square's
    // border; y is subtracted below because it grows downwards on the canvas.
    float k = 0.5f / std::max(std::fabs(cs), std::fabs(sn));
    points.push_back(0.5f + cs * k);
    points.push_back(0.5f - sn * k);
  }
  return points;
}

// A full turn either way is the whole box and takes the cheaper box calls; a sweep of 0 is still
// radial and ends up drawing nothing.
bool Radial(const engine::DrawCommand& c) {
  return c.arcSweepDegrees > -360 && c.arcSweepDegrees < 360;
}

}  // namespace

CanvasRenderer::CanvasRenderer(std::unique_ptr<TextLayout> text, size_t cacheBytes)
    : text_(std::move(text)),
      images_(cacheBytes, kMaxImages, [](Image& image) { thermae_image_delete(image.id); }) {}

CanvasRenderer::~CanvasRenderer() { images_.Clear(); }

platform::Renderer::Size CanvasRenderer::OutputSize() const {
  int w = 0, h = 0;
  double ratio = 1;
  thermae_page_canvas_size(&w, &h, &ratio);
  return {w, h};
}

// Ids only count up, so a new picture never takes the id of a deleted one. The entry is charged
// four bytes per pixel against the cache's budget.
const CanvasRenderer::Image* CanvasRenderer::Keep(const std::string& key, const uint32_t* argb,
                                                  int width, int height, uint32_t tint) {
  // Tinted in the pixels, as the desktop's colour modulation does: each channel times the tint.
  unsigned tr = tint >> 16 & 0xff, tg = tint >> 8 & 0xff, tb = tint & 0xff;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) {
    uint32_t p = argb[i];
    rgba[4 * i + 0] = static_cast<uint8_t>((p >> 16 & 0xff) * tr / 255);
    rgba[4 * i + 1] = static_cast<uint8_t>((p >> 8 & 0xff) * tg / 255);
    rgba[4 * i + 2] = static_cast<uint8_t>((p & 0xff) * tb / 255);
    rgba[4 * i + 3] = static_cast<uint8_t>(p >> 24);
  }
  Image image{nextId_++, width, height};
  thermae_image_create(image.id, width, height, rgba.data());
  ++stats_.texturesPainted;
  return &images_.Insert(key, image, rgba.size());
}

// The tint belongs to the key because it is baked into the pixels; alpha does not, so a fading
// picture reuses one entry. A figure's phase is cut to a step: 0.53 × 16 = 8.48 gives pose 8,
// shared by phases from 0.5 up to 0.5625.
const CanvasRenderer::Image* CanvasRenderer::PictureOf(const engine::DrawList& list,
                                                       const engine::DrawCommand& c) {
  int w = 0, h = 0;
  PaintPixels(c.paintSize, w, h);
  uint32_t tint = Rgba(c.color) >> 8;
  key_.clear();
  if (c.type == engine::DrawCommand::Type::Sprite) {
    key_ += 's';
    AppendRaw(key_, w);
    AppendRaw(key_, h);
    AppendRaw(key_, tint);
    key_.append(list.Str(c.sprite));
  } else {
    // Sixteen poses per clip, as the desktop keeps them.
    int pose = std::clamp(static_cast<int>(std::floor(c.figure.phase * 16)), 0, 16);
    key_ += 'f';
    AppendRaw(key_, c.figure.figure);
    AppendRaw(key_, c.figure.skin);
    AppendRaw(key_, c.figure.pose);
    AppendRaw(key_, pose);
    AppendRaw(key_, c.figure.variant);
    AppendRaw(key_, w);
    AppendRaw(key_, h);
    AppendRaw(key_, tint);
  }
  if (Image* found = images_.Find(key_)) {
    ++stats_.textureHits;
    return found;
  }
  std::string key = key_;
  art::Pixels pixels;
  if (c.type == engine::DrawCommand::Type::Sprite) {
    pixels = art::PaintSprite(list.Str(c.sprite), w, h);
  } else {
    pixels = art::PaintFigure(art::FigureOf(c.figure, 16), w, h);
  }
  // Keep reads width × height words, so a short buffer must not reach it. Nothing is cached on
  // failure, and the next draw tries again.
  if (pixels.width < 1 || pixels.height < 1 ||
      pixels.argb.size() != static_cast<size_t>(pixels.width) * pixels.height)
    return nullptr;
  return Keep(key, pixels.argb.data(), pixels.width, pixels.height, tint);
}

void CanvasRenderer::DrawPlain(const engine::DrawCommand& c) {
  Affine t = BoxTransform(c, {0, 0, 1, 1});
  if (Radial(c)) {
    std::vector<float> points = FanPoints(c);
    if (points.empty()) return;
    // No picture is involved, so the image is -1 with an empty source; the colour already carries
    // its alpha, which is why the separate alpha is 1.
    thermae_draw_polygon(-1, 0, 0, 0, 0, t.m, points.data(), static_cast<int>(points.size() / 2), 1,
                         Rgba(c.color));
  } else {
    thermae_fill_box(t.m, Rgba(c.color));
  }
  ++stats_.commands;
  ++stats_.copies;
}

void CanvasRenderer::DrawPicture(const Image& image, const engine::DrawCommand& c) {
  float alpha = static_cast<float>(Byte(c.color.a)) / 255;
  if (alpha <= 0) return;
  Affine t = BoxTransform(c, {0, 0, 1, 1});
  auto iw = static_cast<float>(image.width), ih = static_cast<float>(image.height);
  // The uv rectangle is in fractions of the picture: x 0.25 of a 200 texel width starts at texel
  // 50. Using the painted size keeps this right when PaintPixels has shrunk the picture.
  float sx = c.uv.x * iw, sy = c.uv.y * ih, sw = c.uv.width * iw, sh = c.uv.height * ih;
  if (Radial(c)) {
    std::vector<float> points = FanPoints(c);
    if (points.empty()) return;
    thermae_draw_polygon(image.id, sx, sy, sw, sh, t.m, points.data(),
                         static_cast<int>(points.size() / 2), alpha, 0);
  } else {
    thermae_draw_image(image.id, sx, sy, sw, sh, t.m, alpha, Smooth(t, sw, sh));
  }
  ++stats_.commands;
  ++stats_.copies;
  stats_.pixels += static_cast<double>(c.size.x) * c.size.y;
}

const CanvasRenderer::Image* CanvasRenderer::GlyphsOf(const TextLayout::Piece& piece,
                                                      uint32_t rgb) {
  key_.clear();
  key_ += 't';
  AppendRaw(key_, piece.style);
  AppendRaw(key_, piece.pixelSize);
  AppendRaw(key_, rgb);
  key_.append(piece.text);
  if (Image* found = images_.Find(key_)) {
    ++stats_.textureHits;
    return found;
  }
  // An empty piece has no bitmap to create; DrawText skips it on null.
  if (piece.width < 1 || piece.height < 1) return nullptr;
  Image image{nextId_++, piece.width, piece.height};
  thermae_text_image_create(image.id, piece.width, piece.height, piece.ascent, piece.style,
                            piece.pixelSize, piece.text.c_str(), piece.pens.data(),
                            static_cast<int>(piece.pens.size()), rgb);
  ++stats_.texturesPainted;
  return &images_.Insert(key_, image, static_cast<size_t>(piece.width) * piece.height * 4);
}

void CanvasRenderer::DrawText(const engine::DrawList& list, const engine::DrawCommand& c) {
  const TextLayout::Layout* layout = text_ ? text_->LayoutOf(list, c) : nullptr;
  // Written so that NaN is refused too; both sizes are divisors further down.
  if (!layout || !(c.paintSize.x > 0 && c.paintSize.y > 0)) return;
  auto runs = list.RunsOf(c);
  engine::Vector2 o = c.outlineOffset;
  const engine::Vector2 outlineOffsets[4] = {{o.x, o.y}, {o.x, -o.y}, {-o.x, o.y}, {-o.x, -o.y}};
  // An outline is four copies shifted to the diagonals in the outline colour; the text's own pass
  // comes last so that it lies on top. Without an outline the single pass is that last one.
  int passes = c.outline ? 5 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    bool edge = pass < passes - 1;
    engine::Vector2 offset = edge ? outlineOffsets[pass] : engine::Vector2{};
    for (const TextLayout::Piece& piece : layout->pieces) {
      engine::Color color = edge ? c.outlineColor : runs[piece.run].color;
      float alpha = static_cast<float>(Byte(color.a)) / 255;
      if (!(alpha > 0)) continue;
      const Image* glyphs = GlyphsOf(piece, Rgba(color) >> 8);
      if (!glyphs) continue;
      // Layout pixels become fractions of the painted size, which the command's transform then
      // scales: 30 of 200 gives 0.15.
      float x0 = (piece.x + offset.x) / c.paintSize.x;
      float y0 = (piece.y + offset.y) / c.paintSize.y;
      engine::Rect box{x0, y0, static_cast<float>(glyphs->width) / c.paintSize.x,
                       static_cast<float>(glyphs->height) / c.paintSize.y};
      Affine t = BoxTransform(c, box);
      auto gw = static_cast<float>(glyphs->width), gh = static_cast<float>(glyphs->height);
      thermae_draw_image(glyphs->id, 0, 0, gw, gh, t.m, alpha, Smooth(t, gw, gh));
      ++stats_.copies;
    }
  }
  ++stats_.commands;
}

void CanvasRenderer::SetClip(const engine::Rect& clip) {
  if (clip == clip_) return;
  clip_ = clip;
  // Rounded outwards so that partly covered pixels stay inside: 10.3 to 20.2 becomes 10 to 21.
  float x0 = std::floor(clip.x), y0 = std::floor(clip.y);
  float x1 = std::ceil(clip.xMax()), y1 = std::ceil(clip.yMax());
  thermae_canvas_clip(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void CanvasRenderer::Draw(const engine::DrawList& list) {
  // These three count a single frame; the painted and hit counts run on across frames.
  stats_.commands = 0;
  stats_.pixels = 0;
  stats_.copies = 0;
  engine::Rect area = list.gameArea();
  thermae_canvas_begin(Rgba(list.barColor()) | 0xff, area.x, area.y, area.width, area.height,
                       Rgba(list.backgroundColor()) | 0xff);
  // A negative size that no ordinary clip equals, so the first command sends its clip even if the
  // previous frame ended with the same one.
  clip_ = {-1, -1, -1, -1};
  for (const engine::DrawCommand& c : list.commands()) {
    // Text is let through because its runs and outline have colours of their own, tested piece by
    // piece in DrawText.
    if (Byte(c.color.a) == 0 && c.type != engine::DrawCommand::Type::Text) continue;
    SetClip(c.clip);
    switch (c.type) {
      case engine::DrawCommand::Type::Text:
        DrawText(list, c);
        break;
      case engine::DrawCommand::Type::Sprite:
        if (list.Str(c.sprite).empty()) {
          DrawPlain(c);
          break;
        }
        [[fallthrough]];
      case engine::DrawCommand::Type::Figure:
        if (const Image* image = PictureOf(list, c)) DrawPicture(*image, c);
        break;
    }
  }
  thermae_canvas_end();
  // Copies count single canvas calls, so an outlined text of one piece adds one command but up to
  // five draw calls.
  stats_.drawCalls = stats_.copies;
  stats_.cachedBytes = images_.bytes();
}

}  // namespace web
