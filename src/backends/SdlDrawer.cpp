#include "backends/SdlDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL.h>

#include "art/OpaqueCore.h"
#include "art/PictureCache.h"
#include "engine/NameTable.h"

namespace platform {
namespace {

constexpr size_t kMaxTextures = 4096;
constexpr size_t kMaxTiledCores = 64;
constexpr float kMinOccluderArea = 64 * 64;
constexpr size_t kMaxOccluders = 64;
constexpr size_t kMaxPieces = 16;
// Texels written between two kept frames past which the next one is painted whole.
constexpr size_t kMaxWrites = 1024;

engine::Rect Intersect(engine::Rect a, engine::Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The picture's opaque core (art::OpaqueCoreFromRuns) as fractions of its size (y down).
template <class Run>
engine::Rect CoreFromRuns(int w, int h, Run run) {
  art::CoreBounds c = art::OpaqueCoreFromRuns(w, h, run);
  if (c.empty()) return {};
  auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  return {static_cast<float>(c.left) / fw, static_cast<float>(c.top) / fh,
          static_cast<float>(c.right - c.left + 1) / fw,
          static_cast<float>(c.bottom - c.top + 1) / fh};
}

// The opaque run of row `y` of a band (row `first` of the picture on) through column cx.
bool RowRun(const art::Pixels& p, int y, int cx, int& l, int& r) {
  return art::OpaqueRowRun(p.argb.data() + static_cast<size_t>(y) * static_cast<size_t>(p.width),
                           p.width, cx, l, r);
}

engine::Rect OpaqueCore(const art::Pixels& p) {
  return CoreFromRuns(p.width, p.height,
                      [&](int y, int& l, int& r) { return RowRun(p, y, p.width / 2, l, r); });
}

// The texels of its texture (w x h) a shape may sample, with a texel more around them for
// filtering.
engine::PixelRect Footprint(const QuadBatch::Shape& s, int w, int h) {
  float u0 = s.vertices[0].tex_coord.x, u1 = u0, v0 = s.vertices[0].tex_coord.y, v1 = v0;
  for (int i = 1; i < s.count; ++i) {
    u0 = std::min(u0, s.vertices[i].tex_coord.x);
    u1 = std::max(u1, s.vertices[i].tex_coord.x);
    v0 = std::min(v0, s.vertices[i].tex_coord.y);
    v1 = std::max(v1, s.vertices[i].tex_coord.y);
  }
  auto texel = [](float f, int size, bool up) {
    float t = std::clamp(f, -1.0f, 2.0f) * static_cast<float>(size);
    return static_cast<int>(up ? std::ceil(t) : std::floor(t));
  };
  return {texel(u0, w, false) - 1, texel(v0, h, false) - 1, texel(u1, w, true) + 1,
          texel(v1, h, true) + 1};
}

engine::PixelRect AreaOf(const TextureAtlas::Written& w) {
  return {w.x, w.y, w.x + w.width, w.y + w.height};
}

// For a trimmed picture: `tex` (fractions of the whole picture) cut down to the part stored and
// `box` by as much, then `tex` as fractions of the slot. Edges not cut stay exactly as they were.
// False when nothing stored is left, which is then all transparent.
bool CutToStored(const platform::TextureAtlas::Picture& p, engine::Rect& box, engine::Rect& tex) {
  const platform::TextureAtlas::Slot& s = p.slot;
  if (!s.texture || s.width < 1 || s.height < 1 || !(tex.width > 0) || !(tex.height > 0))
    return false;
  auto fw = static_cast<float>(p.fullWidth), fh = static_cast<float>(p.fullHeight);
  float sx0 = static_cast<float>(p.left) / fw, sx1 = static_cast<float>(p.left + s.width) / fw;
  float sy0 = static_cast<float>(p.top) / fh, sy1 = static_cast<float>(p.top + s.height) / fh;
  float tx0 = std::max(tex.x, sx0), tx1 = std::min(tex.xMax(), sx1);
  float ty0 = std::max(tex.y, sy0), ty1 = std::min(tex.yMax(), sy1);
  if (!(tx1 > tx0) || !(ty1 > ty0)) return false;
  float kx = box.width / tex.width, ky = box.height / tex.height;
  float bx0 = tx0 > tex.x ? box.x + (tx0 - tex.x) * kx : box.x;
  float bx1 = tx1 < tex.xMax() ? box.x + (tx1 - tex.x) * kx : box.xMax();
  float by0 = ty0 > tex.y ? box.y + (ty0 - tex.y) * ky : box.y;
  float by1 = ty1 < tex.yMax() ? box.y + (ty1 - tex.y) * ky : box.yMax();
  box = {bx0, by0, bx1 - bx0, by1 - by0};
  auto sw = static_cast<float>(s.width), sh = static_cast<float>(s.height);
  tex = {(tx0 * fw - static_cast<float>(p.left)) / sw, (ty0 * fh - static_cast<float>(p.top)) / sh,
         (tx1 - tx0) * fw / sw, (ty1 - ty0) * fh / sh};
  return true;
}

// A convex polygon cut down to the part with lo <= coordinate <= hi on one axis.
void CutPolygon(std::vector<engine::Vector2>& poly, std::vector<engine::Vector2>& out, bool alongX,
                float lo, float hi) {
  for (int side = 0; side < 2; ++side) {
    out.clear();
    auto inside = [&](engine::Vector2 v) {
      float a = alongX ? v.x : v.y;
      return side == 0 ? a >= lo : a <= hi;
    };
    float edge = side == 0 ? lo : hi;
    for (size_t i = 0; i < poly.size(); ++i) {
      engine::Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
      bool ina = inside(a), inb = inside(b);
      if (ina) out.push_back(a);
      if (ina != inb) {
        float pa = alongX ? a.x : a.y, pb = alongX ? b.x : b.y;
        float t = (edge - pa) / (pb - pa);
        engine::Vector2 v{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        if (alongX)
          v.x = edge;
        else
          v.y = edge;
        out.push_back(v);
      }
    }
    poly.swap(out);
  }
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

template <class T>
void AppendRaw(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Whole pixels to paint at: at least 1, and within what a texture may sensibly hold.
void PaintPixels(engine::Vector2 size, int& w, int& h) {
  double pw = std::max(1.0, std::round(static_cast<double>(size.x)));
  double ph = std::max(1.0, std::round(static_cast<double>(size.y)));
  double shrink =
      std::min({1.0, SdlDrawer::kMaxPaintSide / pw, SdlDrawer::kMaxPaintSide / ph,
                std::sqrt(static_cast<double>(SdlDrawer::kMaxPaintPixels) / (pw * ph))});
  w = std::max(1, static_cast<int>(pw * shrink));
  h = std::max(1, static_cast<int>(ph * shrink));
}

// A software target's pages are ordinary memory, every byte of it filled when a page is made:
// smaller pages leave less of the last one unused. A GPU's batches draw from few big pages.
std::unique_ptr<TextureAtlas> MakeAtlas(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  return software ? std::make_unique<TextureAtlas>(renderer, 512, 32)
                  : std::make_unique<TextureAtlas>(renderer);
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, const RenderOptions& options)
    : renderer_(renderer),
      batch_(std::make_unique<QuadBatch>(renderer)),
      atlas_(MakeAtlas(renderer)),
      // Quads waiting in the batch may still use a texture that is dropped.
      pictures_(options.cacheBytes, kMaxTextures,
                [this](Painted& p) {
                  batch_->Flush();
                  ++dropped_;
                  atlas_->Release(p.picture);
                }),
      tiledCores_(kMaxTiledCores, kMaxTiledCores),
      diskPictures_(options.pictures),
      text_(std::make_unique<TextRenderer>(*atlas_, *batch_, options.fontDirectory,
                                           options.cacheBytes)) {
  // Triangles waiting in the batch must reach SDL before the atlas changes under them.
  atlas_->SetBeforeUpdate([this] {
    batch_->Flush();
    ++atlasUpdates_;
  });
  atlas_->SetOnWritten([this](const TextureAtlas::Written& area) { NoteWritten(area); });
  atlas_->SetOnDestroy([this](SDL_Texture* texture) {
    if (!recorded_) return;
    for (const QuadBatch::Shape& s : *recorded_)
      if (s.texture == texture) {
        destroyedInUse_ = true;
        return;
      }
  });
  // The software renderer's frames keep its own sampling (their pixels are the reference ones);
  // GPU and software-GL renderers sample exact drawings the cheap way.
  SDL_RendererInfo info{};
  nearestWhenExact_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
  trim_ = nearestWhenExact_;
  // On SDL's software renderer a changed picture still paints the whole frame: it samples a
  // clipped picture a little differently from a whole one, and the window keeps no frame there.
  exactParts_ = nearestWhenExact_;
}

SdlDrawer::~SdlDrawer() {
  text_.reset();
  pictures_.Clear();
  atlas_->Release(white_.picture);
}

Renderer::Stats SdlDrawer::stats() const {
  Renderer::Stats s = stats_;
  s.cachedBytes = pictures_.bytes() + text_->cachedBytes();
  s.textureBytes = atlas_->bytes();
  s.atlasPages = static_cast<int>(atlas_->pageCount());
  return s;
}

const SdlDrawer::Painted* SdlDrawer::Cached(std::string_view key) {
  Painted* p = pictures_.Find(key);
  if (!p) return nullptr;
  if (!atlas_->Valid(p->picture)) {  // its atlas page was emptied
    pictures_.Erase(key);
    return nullptr;
  }
  ++stats_.textureHits;
  return p;
}

const SdlDrawer::Painted* SdlDrawer::Keep(std::string_view key, const art::Pixels& pixels,
                                          bool trim, const engine::PixelRect* keep) {
  if (pixels.width < 1 || pixels.height < 1 ||
      pixels.argb.size() != static_cast<size_t>(pixels.width) * pixels.height)
    return nullptr;
  const int w = pixels.width, h = pixels.height;
  // What is stored: the texels that are not all zero, with a texel of the zeros around them so
  // that filtering at their edges blends with what it blended with before; the atlas' padding
  // is zeros too, and what lies beyond, drawn from the whole picture, could only add nothing.
  int x0 = 0, y0 = 0, x1 = w, y1 = h;
  if (trim) {
    x0 = w;
    y0 = h;
    x1 = y1 = 0;
    bool any = false;
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = pixels.argb.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
      int l = 0;
      while (l < w && row[l] == 0) ++l;
      if (l == w) continue;
      int r = w;
      while (row[r - 1] == 0) --r;
      x0 = std::min(x0, l);
      x1 = std::max(x1, r);
      y0 = std::min(y0, y);
      y1 = y + 1;
      any = true;
    }
    if (!any) x0 = x1 = y0 = y1 = 0;
    if (any) {
      x0 = std::max(0, x0 - 1);
      y0 = std::max(0, y0 - 1);
      x1 = std::min(w, x1 + 1);
      y1 = std::min(h, y1 + 1);
    }
  }
  if (keep) {
    x0 = std::max(x0, keep->x0);
    y0 = std::max(y0, keep->y0);
    x1 = std::min(x1, keep->x1);
    y1 = std::min(y1, keep->y1);
    if (x1 <= x0 || y1 <= y0) x0 = x1 = y0 = y1 = 0;
  }
  Picture p;
  if (x1 <= x0) {
    // Nothing of it shows: nothing is stored, nothing drawn.
    p.generation = atlas_->generation();
  } else {
    std::optional<Picture> stored =
        atlas_->Store(pixels.argb.data() + static_cast<size_t>(y0) * static_cast<size_t>(w) +
                          static_cast<size_t>(x0),
                      x1 - x0, y1 - y0, w * 4);
    if (!stored) return nullptr;
    p = *stored;
  }
  if (x0 != 0 || y0 != 0 || x1 != w || y1 != h) {
    p.left = x0;
    p.top = y0;
    p.fullWidth = w;
    p.fullHeight = h;
  }
  ++stats_.texturesPainted;
  Painted painted{p, OpaqueCore(pixels)};
  if (keep) {
    painted.part = true;
    painted.x0 = keep->x0;
    painted.y0 = keep->y0;
    painted.x1 = keep->x1;
    painted.y1 = keep->y1;
  }
  return &pictures_.Insert(
      key, painted,
      std::max<size_t>(1, static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0) * 4));
}

art::Pixels SdlDrawer::Paint(std::string_view key, const std::function<art::Pixels()>& paint) {
  return diskPictures_ ? diskPictures_->Get(key, paint) : paint();
}

const SdlDrawer::Painted* SdlDrawer::SpriteTexture(std::string_view id, int width, int height,
                                                   bool trim, const engine::PixelRect* shows) {
  key_.clear();
  key_ += 's';
  AppendRaw(key_, width);
  AppendRaw(key_, height);
  key_.append(id);
  // On disk the same picture either way.
  std::string disk = key_;
  if (trim_ && !trim) key_[0] = 'S';
  // Parts are kept only where pictures are stored trimmed: the stored part is drawn as a trimmed
  // picture is.
  if (!(trim && trim_)) shows = nullptr;
  if (const Painted* p = Cached(key_)) {
    if (!p->part) return p;
    engine::PixelRect kept{p->x0, p->y0, p->x1, p->y1};
    if (shows && kept.Contains(*shows)) return p;
    // More of it shows than was kept: all of it, so that it is stored at most twice.
    pictures_.Erase(key_);
    shows = nullptr;
  }
  std::string key = key_;
  return Keep(key, Paint(disk, [&] { return art::PaintSprite(id, width, height); }), trim && trim_,
              shows);
}

bool SdlDrawer::ShownPart(const engine::DrawCommand& c, int width, int height,
                          engine::PixelRect& shows) const {
  if (c.angle != 0 || !(c.uv == engine::Rect{0, 0, 1, 1}) || c.arcSweepDegrees < 360 ||
      atlas_->Fits(width, height) || !(c.size.x > 0) || !(c.size.y > 0))
    return false;
  engine::Rect b = Intersect(c.Bounds(), c.clip);
  if (!(b.width > 0 && b.height > 0)) return false;
  // The part inside the clip in texels, rounded outwards, and a texel more for filtering.
  float x0 = c.center.x - c.size.x / 2, y0 = c.center.y - c.size.y / 2;
  float fx0 = (b.x - x0) / c.size.x, fx1 = (b.xMax() - x0) / c.size.x;
  float fy0 = (b.y - y0) / c.size.y, fy1 = (b.yMax() - y0) / c.size.y;
  if (c.flipX) std::tie(fx0, fx1) = std::pair{1 - fx1, 1 - fx0};
  if (c.flipY) std::tie(fy0, fy1) = std::pair{1 - fy1, 1 - fy0};
  auto tw = static_cast<float>(width), th = static_cast<float>(height);
  shows = {std::max(0, static_cast<int>(std::floor(fx0 * tw)) - 1),
           std::max(0, static_cast<int>(std::floor(fy0 * th)) - 1),
           std::min(width, static_cast<int>(std::ceil(fx1 * tw)) + 1),
           std::min(height, static_cast<int>(std::ceil(fy1 * th)) + 1)};
  // Nearly all of it: kept whole, so that a small move does not store it again.
  return shows.area() * 4 < int64_t{width} * height * 3;
}

bool SdlDrawer::Tiled(const engine::DrawList& list, const engine::DrawCommand& c) const {
  if (c.type != engine::DrawCommand::Type::Sprite || list.Str(c.sprite).empty()) return false;
  if (c.angle != 0 || !(c.uv == engine::Rect{0, 0, 1, 1}) || c.arcSweepDegrees < 360) return false;
  int w = 0, h = 0;
  PaintPixels(c.paintSize, w, h);
  return w > kTiledSide || h > kTiledSide || int64_t{w} * h > kTiledPixels;
}

const SdlDrawer::Painted* SdlDrawer::TileTexture(std::string_view id, int width, int height, int tx,
                                                 int ty, const Piece& need) {
  key_.clear();
  key_ += 't';
  AppendRaw(key_, width);
  AppendRaw(key_, height);
  AppendRaw(key_, tx);
  AppendRaw(key_, ty);
  key_.append(id);
  const int x0 = tx * kTileWidth, y0 = ty * kTileHeight;
  Piece box{std::max(x0, need.x0), std::max(y0, need.y0),
            std::min({width, x0 + kTileWidth, need.x1}),
            std::min({height, y0 + kTileHeight, need.y1})};
  if (const Painted* p = Cached(key_)) {
    if (p->x0 <= box.x0 && p->y0 <= box.y0 && p->x1 >= box.x1 && p->y1 >= box.y1) return p;
    // More of it shows than was painted: the whole tile, so that it is painted at most twice.
    pictures_.Erase(key_);
    box = {x0, y0, std::min(width, x0 + kTileWidth), std::min(height, y0 + kTileHeight)};
  }
  if (box.x1 <= box.x0 || box.y1 <= box.y0) return nullptr;
  std::string key = key_;
  // The part and a texel of its neighbours on every side that has one.
  int bx0 = std::max(0, box.x0 - 1), by0 = std::max(0, box.y0 - 1);
  int bx1 = std::min(width, box.x1 + 1), by1 = std::min(height, box.y1 + 1);
  // On disk a part is kept under its own bounds: a strip and the whole tile are different pictures.
  std::string diskKey = key;
  AppendRaw(diskKey, bx0);
  AppendRaw(diskKey, by0);
  AppendRaw(diskKey, bx1);
  AppendRaw(diskKey, by1);
  art::Pixels pixels = Paint(diskKey, [&] {
    return art::PaintSpriteTile(id, width, height, bx0, by0, bx1 - bx0, by1 - by0);
  });
  if (pixels.width < 1 || pixels.height < 1) return nullptr;
  std::optional<Picture> p =
      atlas_->Store(pixels.argb.data(), pixels.width, pixels.height, pixels.width * 4);
  if (!p) return nullptr;
  ++stats_.texturesPainted;
  // What is drawn from is the part itself, inside its border.
  p->slot.x += box.x0 - bx0;
  p->slot.y += box.y0 - by0;
  p->slot.width = box.x1 - box.x0;
  p->slot.height = box.y1 - box.y0;
  return &pictures_.Insert(key, Painted{*p, {}, box.x0, box.y0, box.x1, box.y1},
                           static_cast<size_t>(pixels.width) * pixels.height * 4);
}

engine::Rect SdlDrawer::TiledCore(std::string_view id, int width, int height) {
  key_.clear();
  AppendRaw(key_, width);
  AppendRaw(key_, height);
  key_.append(id);
  if (const engine::Rect* core = tiledCores_.Find(key_)) return *core;
  std::string key = key_;
  // Each row's opaque run through the middle column; on disk under a key of its own kind.
  key_.insert(key_.begin(), 'c');
  art::Pixels runs = Paint(key_, [&] { return art::SpriteOpaqueRuns(id, width, height); });
  if (runs.width != 2 || runs.height != height) return tiledCores_.Insert(key, {}, 1);
  engine::Rect core = CoreFromRuns(width, height, [&](int y, int& l, int& r) {
    const uint32_t* run = runs.argb.data() + static_cast<size_t>(y) * 2;
    if (run[0] == art::kNoRun) return false;
    l = static_cast<int>(run[0]);
    r = static_cast<int>(run[1]);
    return true;
  });
  return tiledCores_.Insert(key, core, 1);
}

const SdlDrawer::Painted* SdlDrawer::FigureTexture(const engine::FigureDraw& figure, int width,
                                                   int height, bool trim) {
  // Sixteen poses per clip are plenty at the size figures are drawn, and bound the cache.
  int pose = std::clamp(static_cast<int>(std::floor(figure.phase * 16)), 0, 16);
  key_.clear();
  key_ += 'f';
  AppendRaw(key_, figure.figure);
  AppendRaw(key_, figure.skin);
  AppendRaw(key_, figure.pose);
  AppendRaw(key_, pose);
  AppendRaw(key_, figure.variant);
  AppendRaw(key_, width);
  AppendRaw(key_, height);
  if (trim_ && !trim) key_[0] = 'F';
  if (const Painted* p = Cached(key_)) return p;
  std::string key = key_;
  art::Figure kit = art::FigureOf(figure, 16);
  // On disk by what the kit paints: the engine's figure and pose ids are not stable across runs.
  art::Pixels pixels =
      diskPictures_ ? diskPictures_->Get(art::PictureCache::FigureKey(kit, width, height),
                                         [&] { return art::PaintFigure(kit, width, height); })
                    : art::PaintFigure(kit, width, height);
  return Keep(key, pixels, trim && trim_);
}

const SdlDrawer::Painted* SdlDrawer::White() {
  if (!white_.picture.slot.texture || !atlas_->Valid(white_.picture)) {
    atlas_->Release(white_.picture);
    white_ = {};
    const std::vector<uint32_t> white(16, 0xffffffffu);
    std::optional<Picture> p = atlas_->Store(white.data(), 4, 4, 16);
    if (!p) return nullptr;
    // The middle only: scaled up, it stays white to its edges.
    p->slot.x += 1;
    p->slot.y += 1;
    p->slot.width = p->slot.height = 2;
    white_ = {*p, {0, 0, 1, 1}};
  }
  return &white_;
}

const SdlDrawer::Painted* SdlDrawer::PictureOf(const engine::DrawList& list,
                                               const engine::DrawCommand& c) {
  int w = 0, h = 0;
  PaintPixels(c.paintSize, w, h);
  // A turned quad cut down to the trimmed part has other vertices, and software GL's
  // interpolation then rounds a few texture coordinates differently: turned pictures are drawn
  // whole.
  bool trim = c.angle == 0;
  switch (c.type) {
    case engine::DrawCommand::Type::Sprite: {
      std::string_view id = list.Str(c.sprite);
      if (id.empty()) return White();
      engine::PixelRect shows;
      return SpriteTexture(id, w, h, trim, ShownPart(c, w, h, shows) ? &shows : nullptr);
    }
    case engine::DrawCommand::Type::Figure:
      return FigureTexture(c.figure, w, h, trim);
    case engine::DrawCommand::Type::Text:
      break;
  }
  return nullptr;
}

bool SdlDrawer::CutAway(const engine::DrawCommand& c, Vector2i texels, engine::Rect occluder,
                        std::vector<Piece>& pieces) {
  // The occluder in the picture's texels, rounded inwards so that what is cut away is surely
  // covered; the pieces keep whole texels, so neighbours meet without seams or overlaps.
  float x0 = c.center.x - c.size.x / 2, y0 = c.center.y - c.size.y / 2;
  float fx0 = (occluder.x - x0) / c.size.x, fx1 = (occluder.xMax() - x0) / c.size.x;
  float fy0 = (occluder.y - y0) / c.size.y, fy1 = (occluder.yMax() - y0) / c.size.y;
  if (c.flipX) std::tie(fx0, fx1) = std::pair{1 - fx1, 1 - fx0};
  if (c.flipY) std::tie(fy0, fy1) = std::pair{1 - fy1, 1 - fy0};
  auto tw = static_cast<float>(texels.x), th = static_cast<float>(texels.y);
  Piece cut{std::max(0, static_cast<int>(std::ceil(fx0 * tw))),
            std::max(0, static_cast<int>(std::ceil(fy0 * th))),
            std::min(texels.x, static_cast<int>(std::floor(fx1 * tw))),
            std::min(texels.y, static_cast<int>(std::floor(fy1 * th)))};
  if (cut.x1 <= cut.x0 || cut.y1 <= cut.y0) return true;
  std::vector<Piece>& out = scratch_;
  out.clear();
  for (const Piece& p : pieces) p.AppendOutside(cut, out);
  // Past the limit the pieces stay as they were: still a cover of all that shows, just with some
  // hidden area drawn anyway.
  if (out.size() > kMaxPieces) return false;
  pieces.swap(out);
  return true;
}

bool SdlDrawer::CutTiles(const engine::DrawCommand& c, engine::Rect shown) {
  Vector2i texels;
  PaintPixels(c.paintSize, texels.x, texels.y);
  // The part of the picture inside `shown`, in texels, rounded outwards.
  float x0 = c.center.x - c.size.x / 2, y0 = c.center.y - c.size.y / 2;
  float fx0 = (shown.x - x0) / c.size.x, fx1 = (shown.xMax() - x0) / c.size.x;
  float fy0 = (shown.y - y0) / c.size.y, fy1 = (shown.yMax() - y0) / c.size.y;
  if (c.flipX) std::tie(fx0, fx1) = std::pair{1 - fx1, 1 - fx0};
  if (c.flipY) std::tie(fy0, fy1) = std::pair{1 - fy1, 1 - fy0};
  auto tw = static_cast<float>(texels.x), th = static_cast<float>(texels.y);
  Piece view{std::max(0, static_cast<int>(std::floor(fx0 * tw))),
             std::max(0, static_cast<int>(std::floor(fy0 * th))),
             std::min(texels.x, static_cast<int>(std::ceil(fx1 * tw))),
             std::min(texels.y, static_cast<int>(std::ceil(fy1 * th)))};
  byOverlap_.clear();
  for (const engine::Rect& o : occluders_) {
    engine::Rect common = Intersect(o, shown);
    if (common.width > 0 && common.height > 0)
      byOverlap_.emplace_back(common.width * common.height, o);
  }
  std::sort(byOverlap_.begin(), byOverlap_.end(),
            [](const auto& x, const auto& y) { return x.first > y.first; });
  size_t first = pieces_.size();
  for (int ty = view.y0 / kTileHeight; ty * kTileHeight < view.y1; ++ty)
    for (int tx = view.x0 / kTileWidth; tx * kTileWidth < view.x1; ++tx) {
      Piece tile{std::max(view.x0, tx * kTileWidth), std::max(view.y0, ty * kTileHeight),
                 std::min(view.x1, (tx + 1) * kTileWidth),
                 std::min(view.y1, (ty + 1) * kTileHeight)};
      if (tile.x1 <= tile.x0 || tile.y1 <= tile.y0) continue;
      visible_.assign(1, tile);
      for (const auto& [area, o] : byOverlap_)
        if (visible_.empty() || !CutAway(c, texels, o, visible_)) break;
      pieces_.insert(pieces_.end(), visible_.begin(), visible_.end());
    }
  if (pieces_.size() == first) return false;
  // The command's range is set by the caller's index; found through the last one added.
  lastTiledRange_ = {static_cast<uint32_t>(first), static_cast<uint32_t>(pieces_.size() - first)};
  return true;
}

void SdlDrawer::FindHidden(const engine::DrawList& list) {
  const auto& commands = list.commands();
  hidden_.assign(commands.size(), false);
  pieceRanges_.assign(commands.size(), {});
  pieces_.clear();
  occluders_.clear();
  std::vector<Piece>& visible = visible_;
  for (size_t i = commands.size(); i-- > 0;) {
    const engine::DrawCommand& c = commands[i];
    engine::Rect b = Intersect(c.Bounds(), c.clip);
    if (!(b.width > 0 && b.height > 0)) {
      hidden_[i] = true;
      continue;
    }
    bool covered = false, overlapped = false;
    for (const engine::Rect& o : occluders_) {
      covered =
          covered || (o.x <= b.x && o.y <= b.y && o.xMax() >= b.xMax() && o.yMax() >= b.yMax());
      overlapped = overlapped || Intersect(o, b).width * Intersect(o, b).height > 0;
    }
    if (covered) {
      hidden_[i] = true;
      continue;
    }
    bool upright = c.type == engine::DrawCommand::Type::Sprite && c.angle == 0 &&
                   c.uv == engine::Rect{0, 0, 1, 1} && c.arcSweepDegrees >= 360;
    if (Tiled(list, c)) {
      // A tiled picture keeps, tile by tile, only what shows inside its clip.
      if (!CutTiles(c, b)) {
        hidden_[i] = true;
        continue;
      }
      pieceRanges_[i] = lastTiledRange_;
    } else if (overlapped && upright && b.width * b.height >= kMinOccluderArea) {
      // Cut a big upright picture down to what the occluders leave of it.
      Vector2i texels;
      if (list.Str(c.sprite).empty()) {
        texels = {std::max(1, static_cast<int>(std::lround(c.size.x))),
                  std::max(1, static_cast<int>(std::lround(c.size.y)))};
      } else {
        PaintPixels(c.paintSize, texels.x, texels.y);
      }
      visible.assign(1, Piece{0, 0, texels.x, texels.y});
      // The biggest overlaps first, so that the piece limit costs the least.
      byOverlap_.clear();
      for (const engine::Rect& o : occluders_) {
        engine::Rect common = Intersect(o, b);
        if (common.width > 0 && common.height > 0)
          byOverlap_.emplace_back(common.width * common.height, o);
      }
      std::sort(byOverlap_.begin(), byOverlap_.end(),
                [](const auto& x, const auto& y) { return x.first > y.first; });
      for (const auto& [area, o] : byOverlap_)
        if (!CutAway(c, texels, o, visible)) break;
      if (visible.empty()) {
        hidden_[i] = true;
        continue;
      }
      if (!(visible.size() == 1 && visible[0].x0 == 0 && visible[0].y0 == 0 &&
            visible[0].x1 == texels.x && visible[0].y1 == texels.y)) {
        pieceRanges_[i] = {static_cast<uint32_t>(pieces_.size()),
                           static_cast<uint32_t>(visible.size())};
        pieces_.insert(pieces_.end(), visible.begin(), visible.end());
      }
    }
    // Only whole, upright, fully opaque pictures of some size hide what is under them; the
    // first command has nothing under it.
    if (!upright || c.color.a < 1 || b.width * b.height < kMinOccluderArea ||
        occluders_.size() >= kMaxOccluders || i == 0)
      continue;
    engine::Rect f;
    if (Tiled(list, c)) {
      int w = 0, h = 0;
      PaintPixels(c.paintSize, w, h);
      f = TiledCore(list.Str(c.sprite), w, h);
    } else {
      const Painted* p = PictureOf(list, c);
      if (!p) continue;
      f = p->opaque;
    }
    if (!(f.width > 0 && f.height > 0)) continue;
    if (c.flipX) f.x = 1 - f.xMax();
    if (c.flipY) f.y = 1 - f.yMax();
    float x0 = c.center.x - c.size.x / 2, y0 = c.center.y - c.size.y / 2;
    // A pixel in from each side, for the rounding of edges to pixels.
    engine::Rect o{x0 + f.x * c.size.x + 1, y0 + f.y * c.size.y + 1, f.width * c.size.x - 2,
                   f.height * c.size.y - 2};
    o = Intersect(o, c.clip);
    if (!(o.width > 0 && o.height > 0)) continue;
    // Keep the list short: an occluder inside another adds nothing (children come before their
    // panel in this backward walk, and the panel then takes their place).
    auto inside = [](engine::Rect a, engine::Rect b) {
      return b.x <= a.x && b.y <= a.y && b.xMax() >= a.xMax() && b.yMax() >= a.yMax();
    };
    if (std::any_of(occluders_.begin(), occluders_.end(),
                    [&](const engine::Rect& e) { return inside(o, e); }))
      continue;
    std::erase_if(occluders_, [&](const engine::Rect& e) { return inside(e, o); });
    occluders_.push_back(o);
  }
}

// One quad of a command: the part `box` of its box (fractions before flip and rotation) showing
// the part `tex` of the picture's slot (fractions).
bool SdlDrawer::OneToOne(const engine::DrawCommand& c, float pixelsX, float pixelsY, float texelsX,
                         float texelsY) {
  return c.angle == 0 && std::fabs(pixelsX - texelsX) < 0.5f && std::fabs(pixelsY - texelsY) < 0.5f;
}

void SdlDrawer::UseScaleMode(SDL_Texture* texture, bool linear) {
  if (!nearestWhenExact_) return;
  SDL_ScaleMode want = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  SDL_ScaleMode now = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == want) return;
  // What is queued was meant to be sampled the other way; SDL sets the mode at once, under the
  // draws it still holds, so those go out first.
  batch_->Flush();
  SDL_RenderFlush(renderer_);
  SDL_SetTextureScaleMode(texture, want);
}

void SdlDrawer::EmitQuad(const Picture& picture, const engine::DrawCommand& c, engine::Rect box,
                         engine::Rect tex, SDL_Color tint, bool snap) {
  const TextureAtlas::Slot& s = picture.slot;
  bool plain = &picture == &white_.picture;
  // Sampled as the whole picture would be: a trimmed part of it keeps the picture's scale.
  float texelsX = tex.width * static_cast<float>(picture.trimmed() ? picture.fullWidth : s.width);
  float texelsY =
      tex.height * static_cast<float>(picture.trimmed() ? picture.fullHeight : s.height);
  bool linear =
      !plain && !OneToOne(c, box.width * c.size.x, box.height * c.size.y, texelsX, texelsY);
  stats_.pixels += static_cast<double>(box.width * c.size.x) * (box.height * c.size.y);
  if (picture.trimmed() && !CutToStored(picture, box, tex)) return;
  auto pw = static_cast<float>(s.pageWidth), ph = static_cast<float>(s.pageHeight);
  auto u = [&](float f) {
    return (static_cast<float>(s.x) + f * static_cast<float>(s.width)) / pw;
  };
  auto v = [&](float f) {
    return (static_cast<float>(s.y) + f * static_cast<float>(s.height)) / ph;
  };
  // Tiles meet along whole texels; a corner a rounding error off a whole pixel is put on it, as
  // the software renderer truncates upright quads to whole pixels and 718.99997 would leave the
  // column of pixel 719 to neither tile.
  auto clean = [snap](float x) {
    float r = std::round(x);
    return snap && std::fabs(x - r) < 2e-3f ? r : x;
  };
  auto at = [&](float fx, float fy) {
    engine::Vector2 p = c.PointAt({fx, fy});
    return SDL_FPoint{clean(p.x), clean(p.y)};
  };
  const SDL_FPoint corners[4] = {at(box.x, box.y), at(box.xMax(), box.y),
                                 at(box.xMax(), box.yMax()), at(box.x, box.yMax())};
  UseScaleMode(s.texture, linear);
  const SDL_FPoint uv[4] = {{u(tex.x), v(tex.y)},
                            {u(tex.xMax()), v(tex.y)},
                            {u(tex.xMax()), v(tex.yMax())},
                            {u(tex.x), v(tex.yMax())}};
  batch_->Quad(s.texture, corners, uv, tint);
  ++stats_.copies;
}

void SdlDrawer::DrawPieces(const Picture& picture, const engine::DrawCommand& c,
                           const Piece* pieces, size_t count) {
  SDL_Color tint = ToSdl(c.color);
  if (tint.a == 0) return;
  bool plain = &picture == &white_.picture;
  // Plain boxes were cut in pixels; pictures in their texels.
  int pw = picture.trimmed() ? picture.fullWidth : picture.slot.width;
  int ph = picture.trimmed() ? picture.fullHeight : picture.slot.height;
  float tw = plain ? std::max(1.0f, std::round(c.size.x)) : static_cast<float>(pw);
  float th = plain ? std::max(1.0f, std::round(c.size.y)) : static_cast<float>(ph);
  // Neighbouring pieces share an edge; where it runs through pixel centres the rasterizer gives
  // those pixels to neither, so each piece reaches a hundredth of a pixel past its inner edges.
  constexpr float kOverlapPixels = 0.01f;
  float ex = kOverlapPixels / std::max(1.0f, c.size.x),
        ey = kOverlapPixels / std::max(1.0f, c.size.y);
  for (size_t k = 0; k < count; ++k) {
    const Piece& p = pieces[k];
    float x0 = static_cast<float>(p.x0) / tw, x1 = static_cast<float>(p.x1) / tw;
    float y0 = static_cast<float>(p.y0) / th, y1 = static_cast<float>(p.y1) / th;
    if (p.x0 > 0) x0 -= ex;
    if (static_cast<float>(p.x1) < tw) x1 += ex;
    if (p.y0 > 0) y0 -= ey;
    if (static_cast<float>(p.y1) < th) y1 += ey;
    engine::Rect f{x0, y0, x1 - x0, y1 - y0};
    EmitQuad(picture, c, f, plain ? engine::Rect{0, 0, 1, 1} : f, tint);
  }
  ++stats_.commands;
}

bool SdlDrawer::SetClip(const engine::Rect& clip) {
  if (clip == clip_) return true;
  clip_ = clip;
  // The pixels whose centres lie inside, as the shapes are filled: a fractional edge of the game
  // area then ends the world where the canvases over it end.
  int x0 = static_cast<int>(std::ceil(clip.x - 0.5f)),
      y0 = static_cast<int>(std::ceil(clip.y - 0.5f));
  int x1 = static_cast<int>(std::ceil(clip.xMax() - 0.5f));
  int y1 = static_cast<int>(std::ceil(clip.yMax() - 0.5f));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (damaged_) {
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&r, &damageRect_, &cut)) {
      clip_ = {-1, -1, -1, -1};
      return false;
    }
    r = cut;
  }
  batch_->SetClip(&r);
  return true;
}

void SdlDrawer::DrawPicture(const Picture& picture, const engine::DrawCommand& c) {
  SDL_Color tint = ToSdl(c.color);
  if (tint.a == 0) return;
  if (c.arcSweepDegrees > -360 && c.arcSweepDegrees < 360) {
    DrawFan(picture, c);
    return;
  }
  bool plain = &picture == &white_.picture;
  EmitQuad(picture, c, {0, 0, 1, 1}, plain ? engine::Rect{0, 0, 1, 1} : c.uv, tint);
  ++stats_.commands;
}

// A radial fill: the part of the box swept from the arc's start, as a fan of triangles from the
// centre through every box corner inside the arc, so its edges stay straight.
void SdlDrawer::DrawFan(const Picture& picture, const engine::DrawCommand& c) {
  float start = c.arcStartDegrees, sweep = std::clamp(c.arcSweepDegrees, -360.0f, 360.0f);
  if (sweep == 0) return;
  float end = start + sweep;
  std::vector<float> angles{start};
  // Corners of the box sit at 45 + 90k degrees in its fraction space.
  float lo = std::min(start, end), hi = std::max(start, end);
  for (float corner = 45 + 90 * std::ceil((lo - 45) / 90); corner < hi; corner += 90)
    if (corner > lo) angles.push_back(corner);
  if (sweep < 0) std::reverse(angles.begin() + 1, angles.end());
  angles.push_back(end);

  SDL_Color tint = ToSdl(c.color);
  const TextureAtlas::Slot& s = picture.slot;
  bool plain = &picture == &white_.picture;
  const bool trimmed = picture.trimmed();
  if (trimmed && (!s.texture || s.width < 1 || s.height < 1)) return;
  // Texels of the whole picture, and where the slot's start in them.
  auto fullW = static_cast<float>(trimmed ? picture.fullWidth : s.width);
  auto fullH = static_cast<float>(trimmed ? picture.fullHeight : s.height);
  auto left = static_cast<float>(picture.left), top = static_cast<float>(picture.top);
  auto vertex = [&](engine::Vector2 f) {
    engine::Vector2 p = c.PointAt(f);
    // The fraction inside the box is also the texture coordinate inside uv, inside the slot.
    float u = plain ? 0.5f : c.uv.x + f.x * c.uv.width;
    float v = plain ? 0.5f : c.uv.y + f.y * c.uv.height;
    if (!trimmed)
      return SDL_Vertex{{p.x, p.y},
                        tint,
                        {(static_cast<float>(s.x) + u * static_cast<float>(s.width)) /
                             static_cast<float>(s.pageWidth),
                         (static_cast<float>(s.y) + v * static_cast<float>(s.height)) /
                             static_cast<float>(s.pageHeight)}};
    return SDL_Vertex{
        {p.x, p.y},
        tint,
        {(static_cast<float>(s.x) + u * fullW - left) / static_cast<float>(s.pageWidth),
         (static_cast<float>(s.y) + v * fullH - top) / static_cast<float>(s.pageHeight)}};
  };
  auto onEdge = [](float degrees) {
    double r = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    auto cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
    float t = 0.5f / std::max(std::fabs(cs), std::fabs(sn));
    return engine::Vector2{0.5f + cs * t, 0.5f - sn * t};
  };
  UseScaleMode(s.texture,
               !plain && !OneToOne(c, c.size.x, c.size.y, c.uv.width * fullW, c.uv.height * fullH));
  // A trimmed picture's triangles are cut down to the part of the box the slot holds.
  engine::Vector2 keepLo{0, 0}, keepHi{1, 1};
  if (trimmed) {
    if (!(c.uv.width > 0) || !(c.uv.height > 0)) return;
    keepLo = {(left / fullW - c.uv.x) / c.uv.width, (top / fullH - c.uv.y) / c.uv.height};
    keepHi = {((left + static_cast<float>(s.width)) / fullW - c.uv.x) / c.uv.width,
              ((top + static_cast<float>(s.height)) / fullH - c.uv.y) / c.uv.height};
  }
  engine::Vector2 centre{0.5f, 0.5f};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    engine::Vector2 a = onEdge(angles[i]), b = onEdge(angles[i + 1]);
    if (!trimmed) {
      const SDL_Vertex triangle[3] = {vertex(centre), vertex(a), vertex(b)};
      batch_->Triangles(s.texture, triangle, 3);
      continue;
    }
    polygon_.assign({centre, a, b});
    CutPolygon(polygon_, polygonScratch_, true, keepLo.x, keepHi.x);
    CutPolygon(polygon_, polygonScratch_, false, keepLo.y, keepHi.y);
    for (size_t k = 1; k + 1 < polygon_.size(); ++k) {
      const SDL_Vertex triangle[3] = {vertex(polygon_[0]), vertex(polygon_[k]),
                                      vertex(polygon_[k + 1])};
      batch_->Triangles(s.texture, triangle, 3);
    }
  }
  ++stats_.commands;
  ++stats_.copies;
}

void SdlDrawer::DrawTiled(const engine::DrawList& list, const engine::DrawCommand& c,
                          const Piece* pieces, size_t count) {
  SDL_Color tint = ToSdl(c.color);
  if (tint.a == 0) return;
  std::string_view id = list.Str(c.sprite);
  int w = 0, h = 0;
  PaintPixels(c.paintSize, w, h);
  const Piece whole{0, 0, w, h};
  if (count == 0) {
    pieces = &whole;
    count = 1;
  }
  auto tw = static_cast<float>(w), th = static_cast<float>(h);
  // Inner edges reach a hundredth of a pixel past themselves, as DrawPieces does, so that no
  // pixel on a shared edge is left to neither quad.
  constexpr float kOverlapPixels = 0.01f;
  float ex = kOverlapPixels / std::max(1.0f, c.size.x) * tw;
  float ey = kOverlapPixels / std::max(1.0f, c.size.y) * th;
  // What shows of each tile in this frame, so that a tile is painted once for all its pieces.
  const int tilesX = (w + kTileWidth - 1) / kTileWidth;
  const int tilesY = (h + kTileHeight - 1) / kTileHeight;
  tileNeeds_.assign(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesY), Piece{w, h, 0, 0});
  for (size_t k = 0; k < count; ++k) {
    const Piece& p = pieces[k];
    for (int ty = p.y0 / kTileHeight; ty * kTileHeight < p.y1 && ty < tilesY; ++ty)
      for (int tx = p.x0 / kTileWidth; tx * kTileWidth < p.x1 && tx < tilesX; ++tx) {
        Piece& n = tileNeeds_[static_cast<size_t>(ty) * static_cast<size_t>(tilesX) +
                              static_cast<size_t>(tx)];
        n = {std::min(n.x0, p.x0), std::min(n.y0, p.y0), std::max(n.x1, p.x1),
             std::max(n.y1, p.y1)};
      }
  }
  for (size_t k = 0; k < count; ++k) {
    const Piece& p = pieces[k];
    for (int ty = p.y0 / kTileHeight; ty * kTileHeight < p.y1 && ty < tilesY; ++ty)
      for (int tx = p.x0 / kTileWidth; tx * kTileWidth < p.x1 && tx < tilesX; ++tx) {
        int x0 = std::max(p.x0, tx * kTileWidth), x1 = std::min(p.x1, (tx + 1) * kTileWidth);
        int y0 = std::max(p.y0, ty * kTileHeight), y1 = std::min(p.y1, (ty + 1) * kTileHeight);
        if (x1 <= x0 || y1 <= y0) continue;
        const Painted* tile =
            TileTexture(id, w, h, tx, ty,
                        tileNeeds_[static_cast<size_t>(ty) * static_cast<size_t>(tilesX) +
                                   static_cast<size_t>(tx)]);
        if (!tile) continue;
        // In texels of the whole picture, then as fractions of it and of the tile.
        float fx0 = static_cast<float>(x0), fx1 = static_cast<float>(x1);
        float fy0 = static_cast<float>(y0), fy1 = static_cast<float>(y1);
        (void)ex;
        (void)ey;
        auto ox = static_cast<float>(tile->x0), oy = static_cast<float>(tile->y0);
        auto sw = static_cast<float>(tile->picture.slot.width);
        auto sh = static_cast<float>(tile->picture.slot.height);
        EmitQuad(tile->picture, c, {fx0 / tw, fy0 / th, (fx1 - fx0) / tw, (fy1 - fy0) / th},
                 {(fx0 - ox) / sw, (fy0 - oy) / sh, (fx1 - fx0) / sw, (fy1 - fy0) / sh}, tint,
                 true);
      }
  }
  ++stats_.commands;
}

void SdlDrawer::ClearArea(const engine::DrawList& list) {
  SDL_Color bar = ToSdl(list.barColor());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
  if (damaged_) {
    SDL_RenderSetClipRect(renderer_, &damageRect_);
    SDL_RenderFillRect(renderer_, &damageRect_);
  } else {
    SDL_RenderClear(renderer_);
  }
  engine::Rect area = list.gameArea();
  if (area.width > 0 && area.height > 0) {
    SDL_Color bg = ToSdl(list.backgroundColor());
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    int x0 = static_cast<int>(std::ceil(area.x - 0.5f));
    int y0 = static_cast<int>(std::ceil(area.y - 0.5f));
    SDL_Rect r{x0, y0, static_cast<int>(std::ceil(area.xMax() - 0.5f)) - x0,
               static_cast<int>(std::ceil(area.yMax() - 0.5f)) - y0};
    SDL_RenderFillRect(renderer_, &r);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (damaged_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawer::DrawCommand(const engine::DrawList& list, size_t i) {
  const engine::DrawCommand& c = list.commands()[i];
  if (!SetClip(c.clip)) return;
  if (c.type == engine::DrawCommand::Type::Text) {
    stats_.copies += text_->Draw(list, c);
    ++stats_.commands;
  } else if (Tiled(list, c)) {
    DrawTiled(list, c, pieces_.data() + pieceRanges_[i].first, pieceRanges_[i].count);
  } else if (const Painted* p = PictureOf(list, c)) {
    if (pieceRanges_[i].count > 0)
      DrawPieces(p->picture, c, pieces_.data() + pieceRanges_[i].first, pieceRanges_[i].count);
    else
      DrawPicture(p->picture, c);
  }
}

void SdlDrawer::DrawCommands(const engine::DrawList& list,
                             std::vector<std::pair<uint32_t, uint32_t>>* ranges,
                             const std::vector<engine::PixelRect>* damage) {
  const auto& commands = list.commands();
  clip_ = {-1, -1, -1, -1};
  if (ranges) ranges->assign(commands.size(), {0, 0});
  for (size_t i = 0; i < commands.size(); ++i) {
    if (hidden_[i]) continue;
    if (!damage) {
      auto first = static_cast<uint32_t>(recorded_ ? recorded_->size() : 0);
      DrawCommand(list, i);
      if (ranges)
        (*ranges)[i] = {first, static_cast<uint32_t>(recorded_ ? recorded_->size() : 0) - first};
      continue;
    }
    const engine::PixelRect& b = shapeBounds_[i];
    if (b.empty()) continue;
    for (const engine::PixelRect& d : *damage) {
      if (!b.Overlaps(d)) continue;
      damaged_ = true;
      damageRect_ = {d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
      clip_ = {-1, -1, -1, -1};
      DrawCommand(list, i);
    }
  }
  damaged_ = false;
  batch_->Flush();
}

uint64_t SdlDrawer::TextureChanges() const {
  uint64_t h = 1469598103934665603ull;
  for (uint64_t v : {atlasUpdates_, dropped_, static_cast<uint64_t>(stats_.texturesPainted),
                     static_cast<uint64_t>(text_->glyphRunsRendered()),
                     static_cast<uint64_t>(text_->cachedBytes())})
    h = (h ^ v) * 1099511628211ull;
  return h;
}

void SdlDrawer::NoteWritten(const TextureAtlas::Written& area) {
  // Without fresh marks only what is written while a frame is noted down matters (CanRedraw).
  if (!exactParts_ && !recorded_) return;
  if (writes_.size() >= kMaxWrites) {
    // The older half goes; a frame painted before it is painted whole, and one being noted down
    // meanwhile is drawn from its commands.
    if (recorded_ && writes_[kMaxWrites / 2 - 1].frame == framesNoted_) writesLostInFrame_ = true;
    writes_.erase(writes_.begin(), writes_.begin() + kMaxWrites / 2);
    writesBase_ += kMaxWrites / 2;
  }
  writes_.push_back(
      {area, recorded_ ? framesNoted_ : 0, recorded_ ? recorded_->size() : size_t{0}});
}

uint64_t SdlDrawer::KeptFrameChanges(bool lost) const {
  if (!exactParts_) return TextureChanges();
  uint64_t h = 1469598103934665603ull;
  for (uint64_t v : {atlas_->generation(), wholeFrames_, static_cast<uint64_t>(lost)})
    h = (h ^ v) * 1099511628211ull;
  return h;
}

void SdlDrawer::MarkFresh(std::vector<QuadBatch::Shape>& shapes, uint64_t since) const {
  if (!exactParts_ || since < writesBase_) return;
  const auto first = writes_.begin() + static_cast<ptrdiff_t>(
                                           std::min<uint64_t>(since - writesBase_, writes_.size()));
  if (first == writes_.end()) return;
  for (QuadBatch::Shape& s : shapes)
    for (auto w = first; w != writes_.end(); ++w)
      if (s.texture == w->area.texture &&
          Footprint(s, w->area.textureWidth, w->area.textureHeight).Overlaps(AreaOf(w->area))) {
        s.fresh = true;
        break;
      }
}

bool SdlDrawer::CanRedraw(const std::vector<QuadBatch::Shape>& shapes, uint64_t generation) const {
  if (destroyedInUse_ || writesLostInFrame_ || atlas_->generation() != generation) return false;
  for (const Write& w : writes_) {
    if (w.frame != framesNoted_) continue;
    for (size_t i = 0; i < w.shapesBefore && i < shapes.size(); ++i)
      if (shapes[i].texture == w.area.texture &&
          Footprint(shapes[i], w.area.textureWidth, w.area.textureHeight).Overlaps(AreaOf(w.area)))
        return false;
  }
  return true;
}

void SdlDrawer::Redraw(const std::vector<QuadBatch::Shape>& shapes,
                       const std::vector<engine::PixelRect>& damage) {
  for (const engine::PixelRect& d : damage) {
    const SDL_Rect rect{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
    for (const QuadBatch::Shape& s : shapes) {
      if (!s.bounds.Overlaps(d)) continue;
      SDL_Rect clip = rect;
      if (s.clipped && !SDL_IntersectRect(&s.clip, &rect, &clip)) continue;
      batch_->SetClip(&clip);
      auto mode = static_cast<SDL_ScaleMode>(s.scaleMode);
      SDL_ScaleMode now = mode;
      if (s.texture && SDL_GetTextureScaleMode(s.texture, &now) == 0 && now != mode) {
        // Sampled as when it was noted down; what is queued goes out first (see UseScaleMode).
        batch_->Flush();
        SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(s.texture, mode);
      }
      batch_->Redraw(s);
    }
  }
  batch_->Flush();
}

void SdlDrawer::Draw(const engine::DrawList& list) {
  stats_.commands = 0;
  stats_.pixels = 0;
  stats_.copies = 0;
  batch_->ClearClip();
  ClearArea(list);
  FindHidden(list);
  DrawCommands(list, nullptr, nullptr);
  stats_.drawCalls = batch_->drawCalls() - drawCallsBefore_;
  drawCallsBefore_ = batch_->drawCalls();
  batch_->ClearClip();
}

bool SdlDrawer::DrawRetained(const engine::DrawList& list, RetainedFrame& frame) {
  if (!frame.Ready()) {
    Draw(list);
    return false;
  }
  stats_.commands = 0;
  stats_.pixels = 0;
  stats_.copies = 0;
  // What the frame draws, noted down, nothing drawn yet; pictures are painted on first use here.
  std::vector<QuadBatch::Shape>& shapes = frame.Begin();
  ++framesNoted_;
  destroyedInUse_ = writesLostInFrame_ = false;
  const uint64_t generation = atlas_->generation();
  recorded_ = &shapes;
  batch_->Record(&shapes);
  batch_->ClearClip();
  FindHidden(list);
  DrawCommands(list, &shapeRanges_, nullptr);
  batch_->Record(nullptr);
  recorded_ = nullptr;
  Renderer::Stats noted = stats_;
  shapeBounds_.assign(shapeRanges_.size(), {});
  for (size_t i = 0; i < shapeRanges_.size(); ++i)
    for (uint32_t k = 0; k < shapeRanges_[i].second; ++k)
      shapeBounds_[i] = shapeBounds_[i].Union(shapes[shapeRanges_[i].first + k].bounds);

  uint64_t backdrop = 1469598103934665603ull;
  auto mix = [&backdrop](const auto& v) {
    const auto* b = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof v; ++i) backdrop = (backdrop ^ b[i]) * 1099511628211ull;
  };
  mix(list.barColor());
  mix(list.backgroundColor());
  mix(list.gameArea());
  const bool redraw = CanRedraw(shapes, generation);
  // Texels written since this frame was last painted: the shapes drawn from them are painted
  // again; if some of them are no longer noted, all of the frame is.
  const uint64_t since = frame.writesPainted();
  MarkFresh(shapes, since);
  const std::vector<engine::PixelRect>& damage =
      frame.Damage(KeptFrameChanges(since < writesBase_), backdrop);
  frame.UseAsTarget();
  batch_->ClearClip();
  for (const engine::PixelRect& d : damage) {
    damaged_ = true;
    damageRect_ = {d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
    ClearArea(list);
  }
  damaged_ = false;
  // Pictures may be painted again while a frame is drawn from its commands, into space the
  // shapes noted down point at: the next frame is painted whole.
  const bool fromCommands = !damage.empty() && !redraw;
  if (fromCommands)
    DrawCommands(list, nullptr, &damage);
  else if (!damage.empty())
    Redraw(shapes, damage);
  batch_->ClearClip();
  frame.SetWritesPainted(writesBase_ + writes_.size());
  // Pictures painted or dropped while drawing count towards the next frame.
  frame.Painted(KeptFrameChanges(false));
  if (fromCommands) ++wholeFrames_;
  bool shown = frame.Show();
  stats_.commands = noted.commands;
  stats_.pixels = noted.pixels;
  stats_.copies = noted.copies;
  stats_.drawCalls = batch_->drawCalls() - drawCallsBefore_;
  drawCallsBefore_ = batch_->drawCalls();
  return shown;
}

}  // namespace platform
