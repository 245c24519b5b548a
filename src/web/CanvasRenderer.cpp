#include "web/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <emscripten.h>

#include "art/ArtKit.h"
#include "engine/DrawList.h"
#include "web/CanvasPixels.h"
#include "web/PageCalls.h"

namespace web {
namespace {

constexpr size_t kMaxImages = 4096;
// As the desktop's drawer: pictures are painted at most this large.
constexpr int kMaxPaintSide = 4096;
constexpr int64_t kMaxPaintPixels = int64_t{8} << 20;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

uint32_t Rgba(engine::Color c) {
  return uint32_t{Byte(c.r)} << 24 | uint32_t{Byte(c.g)} << 16 | uint32_t{Byte(c.b)} << 8 |
         Byte(c.a);
}

template <class T>
void AppendRaw(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PaintPixels(engine::Vector2 size, int& w, int& h) {
  double pw = std::max(1.0, std::round(static_cast<double>(size.x)));
  double ph = std::max(1.0, std::round(static_cast<double>(size.y)));
  double shrink = std::min({1.0, kMaxPaintSide / pw, kMaxPaintSide / ph,
                            std::sqrt(static_cast<double>(kMaxPaintPixels) / (pw * ph))});
  w = std::max(1, static_cast<int>(pw * shrink));
  h = std::max(1, static_cast<int>(ph * shrink));
}

// Whole pixels from a coordinate that may be anything, without overflow.
int Floor(double v) { return static_cast<int>(std::floor(std::clamp(v, -1e9, 1e9))); }
int Ceil(double v) { return static_cast<int>(std::ceil(std::clamp(v, -1e9, 1e9))); }

// Pictures shown at their painted size and upright are copied texel for texel, as the desktop's
// software renderer does; scaled or turned ones are filtered.
bool Smooth(const float* m, float sw, float sh) {
  if (m[1] != 0 || m[2] != 0) return true;
  return std::fabs(std::fabs(m[0]) - sw) > 0.5f || std::fabs(std::fabs(m[3]) - sh) > 0.5f;
}

// A radial fill's outline in the unit square: a fan from the centre through every box corner
// inside the arc, so its edges stay straight (as the desktop draws it); no points for no arc.
int FanPoints(const engine::DrawCommand& c, float* points) {
  float start = c.arcStartDegrees, sweep = std::clamp(c.arcSweepDegrees, -360.0f, 360.0f);
  if (sweep == 0) return 0;
  float end = start + sweep, lo = std::min(start, end), hi = std::max(start, end);
  float angles[6];
  int count = 0;
  angles[count++] = start;
  for (float corner = 45 + 90 * std::ceil((lo - 45) / 90); corner < hi && count < 5; corner += 90)
    if (corner > lo) angles[count++] = corner;
  if (sweep < 0) std::reverse(angles + 1, angles + count);
  angles[count++] = end;
  points[0] = points[1] = 0.5f;
  for (int i = 0; i < count; ++i) {
    double r = static_cast<double>(angles[i]) * std::numbers::pi / 180.0;
    auto cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
    float k = 0.5f / std::max(std::fabs(cs), std::fabs(sn));
    points[2 + 2 * i] = 0.5f + cs * k;
    points[3 + 2 * i] = 0.5f - sn * k;
  }
  return count + 1;
}

bool Radial(const engine::DrawCommand& c) {
  return c.arcSweepDegrees > -360 && c.arcSweepDegrees < 360;
}

uint64_t Hash(const CanvasOp& op) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  auto kind = static_cast<uint8_t>(op.kind);
  mix(&kind, 1);
  mix(&op.smooth, 1);
  mix(&op.fanPoints, 1);
  mix(&op.image, sizeof op.image);
  mix(op.source.data(), sizeof op.source);
  mix(op.transform.data(), sizeof op.transform);
  mix(&op.alpha, sizeof op.alpha);
  mix(&op.rgba, sizeof op.rgba);
  mix(op.fan.data(), sizeof(float) * 2 * op.fanPoints);
  mix(&op.clip, sizeof op.clip);
  return h;
}

}  // namespace

CanvasRenderer::CanvasRenderer(std::unique_ptr<TextLayout> text, size_t cacheBytes)
    : text_(std::move(text)),
      images_(cacheBytes, kMaxImages, [this](Image& image) { dropped_.push_back(image.id); }) {}

CanvasRenderer::~CanvasRenderer() {
  images_.Clear();
  DropImages();
}

void CanvasRenderer::DropImages() {
  for (int id : dropped_) thermae_image_delete(id);
  dropped_.clear();
}

platform::Renderer::Size CanvasRenderer::OutputSize() const {
  int w = 0, h = 0;
  double ratio = 1;
  thermae_page_canvas_size(&w, &h, &ratio);
  return {w, h};
}

const CanvasRenderer::Image* CanvasRenderer::Keep(const std::string& key, const uint32_t* argb,
                                                  int width, int height, uint32_t tint) {
  CanvasPixels::Convert(argb, width, height, tint, rgba_);
  Image image{nextId_++, width, height, CanvasPixels::OpaqueCore(argb, width, height)};
  thermae_image_create(image.id, width, height, rgba_.data());
  ++stats_.texturesPainted;
  return &images_.Insert(key, image, rgba_.size());
}

bool CanvasRenderer::Wait(const std::string& key, const engine::DrawCommand& c,
                          const engine::DrawList& list, int w, int h, uint32_t tint) {
  auto pending = std::find_if(pending_.begin(), pending_.end(),
                              [&](const Pending& p) { return p.key == key; });
  if (pending != pending_.end()) {
    // Too long a wait, or a canvas that must be drawn now: painted here, and the worker's copy
    // is turned away when it comes.
    if (!mayWait_) return false;
    waiting_ = true;
    return true;
  }
  if (!mayWait_ || static_cast<int64_t>(w) * h < kPainterPixels || !thermae_painter_ready())
    return false;
  int id = nextId_++;
  if (c.type == engine::DrawCommand::Type::Sprite) {
    std::string sprite(list.Str(c.sprite));
    thermae_painter_sprite(id, sprite.c_str(), w, h, tint);
  } else {
    art::Figure f = art::FigureOf(c.figure, 16);
    thermae_painter_figure(id, static_cast<int>(f.kind), f.skin, static_cast<int>(f.family),
                           f.phase, f.floor, w, h, tint);
  }
  pending_.push_back({id, key});
  waiting_ = true;
  return true;
}

bool CanvasRenderer::Painted(int id, int width, int height, const PixelRect& opaque) {
  auto pending =
      std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; });
  if (pending == pending_.end()) return false;
  std::string key = std::move(pending->key);
  pending_.erase(pending);
  // Painted on this thread meanwhile, after too long a wait.
  if (images_.Find(key)) return false;
  // Nothing painted is kept as such, so that it is not asked for again.
  bool some = width > 0 && height > 0;
  Image image{id, some ? width : 0, some ? height : 0, some ? opaque : PixelRect{}};
  images_.Insert(key, image, static_cast<size_t>(image.width) * image.height * 4);
  ++stats_.texturesPainted;
  ++painterPaints_;
  return some;
}

void CanvasRenderer::PainterLost() { pending_.clear(); }

void CanvasRenderer::Forget() { images_.Clear(); }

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
  // Big pictures are painted by the worker, while the canvas keeps showing the last frame.
  if (Wait(key, c, list, w, h, tint)) return nullptr;
  double start = emscripten_get_now();
  art::Pixels pixels;
  if (c.type == engine::DrawCommand::Type::Sprite) {
    pixels = art::PaintSprite(list.Str(c.sprite), w, h);
  } else {
    pixels = art::PaintFigure(art::FigureOf(c.figure, 16), w, h);
  }
  if (pixels.width < 1 || pixels.height < 1 ||
      pixels.argb.size() != static_cast<size_t>(pixels.width) * pixels.height)
    return nullptr;
  const Image* image = Keep(key, pixels.argb.data(), pixels.width, pixels.height, tint);
  paintMs_ += emscripten_get_now() - start;
  return image;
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
  if (piece.width < 1 || piece.height < 1) return nullptr;
  double start = emscripten_get_now();
  Image image{nextId_++, piece.width, piece.height, {}};
  thermae_text_image_create(image.id, piece.width, piece.height, piece.ascent, piece.style,
                            piece.pixelSize, piece.text.c_str(), piece.pens.data(),
                            static_cast<int>(piece.pens.size()), rgb);
  paintMs_ += emscripten_get_now() - start;
  ++stats_.texturesPainted;
  return &images_.Insert(key_, image, static_cast<size_t>(piece.width) * piece.height * 4);
}

CanvasOp& CanvasRenderer::AddOp(CanvasOp::Kind kind, const Affine& t, const PixelRect& clip) {
  CanvasOp& op = ops_.emplace_back();
  op.kind = kind;
  std::copy(t.m, t.m + 6, op.transform.begin());
  op.clip = clip;
  return op;
}

// The op's reach: the transformed unit square, a pixel more for the edges' smoothing, within
// the clip; and, for an upright opaque picture or box, the pixels it surely covers.
void CanvasRenderer::Finish(CanvasOp& op, const Image* image) {
  const auto& m = op.transform;
  double xs[4] = {m[4], m[4] + m[0], m[4] + m[2], m[4] + m[0] + m[2]};
  double ys[4] = {m[5], m[5] + m[1], m[5] + m[3], m[5] + m[1] + m[3]};
  op.bounds = op.clip;
  if (std::all_of(m.begin(), m.end(), [](float v) { return std::isfinite(v); })) {
    PixelRect reach{
        Floor(*std::min_element(xs, xs + 4)) - 1, Floor(*std::min_element(ys, ys + 4)) - 1,
        Ceil(*std::max_element(xs, xs + 4)) + 1, Ceil(*std::max_element(ys, ys + 4)) + 1};
    op.bounds = reach.Intersect(op.clip);
  }
  op.opaque = {};
  bool upright = m[1] == 0 && m[2] == 0 && m[0] != 0 && m[3] != 0;
  if (upright && op.kind == CanvasOp::Kind::Box && (op.rgba & 0xff) == 0xff) {
    op.opaque = {Ceil(std::min(xs[0], xs[3])) + 1, Ceil(std::min(ys[0], ys[3])) + 1,
                 Floor(std::max(xs[0], xs[3])) - 1, Floor(std::max(ys[0], ys[3])) - 1};
  } else if (upright && op.kind == CanvasOp::Kind::Image && image && op.alpha == 1 &&
             !image->opaque.empty()) {
    // The opaque texels inside the source, mapped through the unit square onto the canvas.
    const auto& s = op.source;
    double u0 = (std::max<double>(image->opaque.x0, s[0]) - s[0]) / s[2];
    double u1 = (std::min<double>(image->opaque.x1, s[0] + s[2]) - s[0]) / s[2];
    double v0 = (std::max<double>(image->opaque.y0, s[1]) - s[1]) / s[3];
    double v1 = (std::min<double>(image->opaque.y1, s[1] + s[3]) - s[1]) / s[3];
    if (u1 > u0 && v1 > v0) {
      double xa = m[4] + u0 * m[0], xb = m[4] + u1 * m[0];
      double ya = m[5] + v0 * m[3], yb = m[5] + v1 * m[3];
      // Filtering blends in the neighbours of the edge texels.
      double margin =
          1 + (op.smooth ? std::max(std::fabs(m[0]) / s[2], std::fabs(m[3]) / s[3]) : 0.0);
      op.opaque = {Ceil(std::min(xa, xb) + margin), Ceil(std::min(ya, yb) + margin),
                   Floor(std::max(xa, xb) - margin), Floor(std::max(ya, yb) - margin)};
    }
  }
  op.opaque = op.opaque.empty() ? PixelRect{} : op.opaque.Intersect(op.clip);
  if (op.opaque.empty()) op.opaque = {};
  op.hash = Hash(op);
}

void CanvasRenderer::AddPlain(const engine::DrawCommand& c) {
  engine::Vector2 o = c.PointAt({0, 0}), ex = c.PointAt({1, 0}), ey = c.PointAt({0, 1});
  Affine t{{ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, o.x, o.y}};
  float points[2 * CanvasOp::kMaxFanPoints];
  int count = 0;
  if (Radial(c) && (count = FanPoints(c, points)) == 0) return;
  CanvasOp& op = AddOp(count ? CanvasOp::Kind::BoxFan : CanvasOp::Kind::Box, t, clip_);
  op.rgba = Rgba(c.color);
  op.fanPoints = static_cast<uint8_t>(count);
  std::copy(points, points + 2 * count, op.fan.begin());
  Finish(op, nullptr);
}

void CanvasRenderer::AddPicture(const Image& image, const engine::DrawCommand& c) {
  float alpha = static_cast<float>(Byte(c.color.a)) / 255;
  if (alpha <= 0) return;
  engine::Vector2 o = c.PointAt({0, 0}), ex = c.PointAt({1, 0}), ey = c.PointAt({0, 1});
  Affine t{{ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, o.x, o.y}};
  auto iw = static_cast<float>(image.width), ih = static_cast<float>(image.height);
  float sx = c.uv.x * iw, sy = c.uv.y * ih, sw = c.uv.width * iw, sh = c.uv.height * ih;
  if (!(sw > 0 && sh > 0)) return;
  float points[2 * CanvasOp::kMaxFanPoints];
  int count = 0;
  if (Radial(c) && (count = FanPoints(c, points)) == 0) return;
  CanvasOp& op = AddOp(count ? CanvasOp::Kind::ImageFan : CanvasOp::Kind::Image, t, clip_);
  op.image = image.id;
  op.source = {sx, sy, sw, sh};
  op.alpha = alpha;
  // The fan's edges are filtered as the desktop draws them.
  op.smooth = count ? true : Smooth(t.m, sw, sh);
  op.fanPoints = static_cast<uint8_t>(count);
  std::copy(points, points + 2 * count, op.fan.begin());
  Finish(op, &image);
}

void CanvasRenderer::AddText(const engine::DrawList& list, const engine::DrawCommand& c) {
  const TextLayout::Layout* layout = text_ ? text_->LayoutOf(list, c) : nullptr;
  if (!layout || !(c.paintSize.x > 0 && c.paintSize.y > 0)) return;
  auto runs = list.RunsOf(c);
  engine::Vector2 o = c.outlineOffset;
  const engine::Vector2 outlineOffsets[4] = {{o.x, o.y}, {o.x, -o.y}, {-o.x, o.y}, {-o.x, -o.y}};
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
      auto gw = static_cast<float>(glyphs->width), gh = static_cast<float>(glyphs->height);
      float x0 = (piece.x + offset.x) / c.paintSize.x, y0 = (piece.y + offset.y) / c.paintSize.y;
      float x1 = x0 + gw / c.paintSize.x, y1 = y0 + gh / c.paintSize.y;
      engine::Vector2 p = c.PointAt({x0, y0}), ex = c.PointAt({x1, y0}), ey = c.PointAt({x0, y1});
      Affine t{{ex.x - p.x, ex.y - p.y, ey.x - p.x, ey.y - p.y, p.x, p.y}};
      CanvasOp& op = AddOp(CanvasOp::Kind::Image, t, clip_);
      op.image = glyphs->id;
      op.source = {0, 0, gw, gh};
      op.alpha = alpha;
      op.smooth = Smooth(t.m, gw, gh);
      Finish(op, glyphs);
    }
  }
}

void CanvasRenderer::Emit(const CanvasOp& op) {
  const float* m = op.transform.data();
  const float* s = op.source.data();
  switch (op.kind) {
    case CanvasOp::Kind::Image:
      thermae_draw_image(op.image, s[0], s[1], s[2], s[3], m, op.alpha, op.smooth ? 1 : 0);
      break;
    case CanvasOp::Kind::Box:
      thermae_fill_box(m, op.rgba);
      break;
    case CanvasOp::Kind::ImageFan:
      thermae_draw_polygon(op.image, s[0], s[1], s[2], s[3], m, op.fan.data(), op.fanPoints,
                           op.alpha, 0);
      break;
    case CanvasOp::Kind::BoxFan:
      thermae_draw_polygon(-1, 0, 0, 0, 0, m, op.fan.data(), op.fanPoints, 1, op.rgba);
      break;
  }
}

void CanvasRenderer::Draw(const engine::DrawList& list) {
  stats_.commands = 0;
  stats_.pixels = 0;
  stats_.copies = 0;
  paintMs_ = emitMs_ = 0;
  Size size = OutputSize();
  PixelRect canvas{0, 0, std::max(0, size.width), std::max(0, size.height)};
  // The frame may wait for the painter only where the canvas still shows the last one.
  bool whole = invalid_ || canvas != canvas_ || !thermae_canvas_kept();
  mayWait_ = drawn_ && !whole && heldFrames_ < kMaxHeldFrames;
  waiting_ = false;

  // The frame as canvas ops: the bars, the game area's background, then the commands.
  ops_.clear();
  clip_ = canvas;
  engine::Rect area = list.gameArea();
  AddOp(CanvasOp::Kind::Box,
        {{static_cast<float>(canvas.x1), 0, 0, static_cast<float>(canvas.y1), 0, 0}}, canvas)
      .rgba = Rgba(list.barColor()) | 0xff;
  Finish(ops_.back(), nullptr);
  if (area.width > 0 && area.height > 0) {
    AddOp(CanvasOp::Kind::Box, {{area.width, 0, 0, area.height, area.x, area.y}}, canvas).rgba =
        Rgba(list.backgroundColor()) | 0xff;
    Finish(ops_.back(), nullptr);
  }
  opCommand_.assign(ops_.size(), UINT32_MAX);
  const auto& commands = list.commands();
  for (size_t i = 0; i < commands.size(); ++i) {
    const engine::DrawCommand& c = commands[i];
    if (Byte(c.color.a) == 0 && c.type != engine::DrawCommand::Type::Text) continue;
    clip_ = PixelRect{Floor(c.clip.x), Floor(c.clip.y),
                      Ceil(static_cast<double>(c.clip.x) + c.clip.width),
                      Ceil(static_cast<double>(c.clip.y) + c.clip.height)}
                .Intersect(canvas);
    if (clip_.empty()) continue;
    switch (c.type) {
      case engine::DrawCommand::Type::Text:
        AddText(list, c);
        break;
      case engine::DrawCommand::Type::Sprite:
        if (list.Str(c.sprite).empty()) {
          AddPlain(c);
          break;
        }
        [[fallthrough]];
      case engine::DrawCommand::Type::Figure:
        if (const Image* image = PictureOf(list, c)) AddPicture(*image, c);
        break;
    }
    opCommand_.resize(ops_.size(), static_cast<uint32_t>(i));
  }

  if (waiting_) {
    ++heldFrames_;
    DropImages();
    return;
  }
  heldFrames_ = 0;

  // What changed since the canvas was last drawn, unless it must be drawn whole.
  const std::vector<PixelRect>& damage =
      whole ? damage_.Whole(canvas.x1, canvas.y1)
            : damage_.Compare(lastOps_, ops_, canvas.x1, canvas.y1);
  int64_t damaged = 0;
  for (const PixelRect& r : damage) damaged += r.area();
  damagedShare_ = canvas.area() > 0 ? static_cast<double>(damaged) / canvas.area() : 0;
  if (!damage.empty()) {
    double start = emscripten_get_now();
    culler_.Run(ops_, damage);
    // Every call is clipped to one rectangle (an op's clip within a damaged part, or a piece
    // that shows): pixel-aligned rectangles clip exactly, where a clip of several would be a
    // mask that rounds the blending differently.
    thermae_canvas_begin();
    PixelRect current;
    bool clipped = false;
    uint32_t lastCommand = UINT32_MAX;
    auto emitIn = [&](const CanvasOp& op, const PixelRect& clip) {
      if (!clipped || clip != current) {
        thermae_canvas_clip(clip.x0, clip.y0, clip.x1, clip.y1);
        current = clip;
        clipped = true;
      }
      Emit(op);
      ++stats_.copies;
      stats_.pixels += static_cast<double>(clip.Intersect(op.bounds).area());
    };
    for (size_t i = 0; i < ops_.size(); ++i) {
      if (!culler_.Shown(i)) continue;
      const CanvasOp& op = ops_[i];
      auto pieces = culler_.PiecesOf(i);
      if (pieces.empty()) {
        for (const PixelRect& d : damage)
          if (op.bounds.Overlaps(d)) emitIn(op, op.clip.Intersect(d));
      } else {
        for (const PixelRect& p : pieces) emitIn(op, p);
      }
      if (opCommand_[i] != UINT32_MAX && opCommand_[i] != lastCommand) ++stats_.commands;
      lastCommand = opCommand_[i];
    }
    thermae_canvas_end();
    emitMs_ = emscripten_get_now() - start;
    lastOps_.swap(ops_);
    drawn_ = true;
  }
  DropImages();
  canvas_ = canvas;
  invalid_ = false;
  stats_.drawCalls = stats_.copies;
  stats_.cachedBytes = images_.bytes();
}

}  // namespace web
