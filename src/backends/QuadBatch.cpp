#include "backends/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Enough for any frame in one call, while keeping index values far from overflow.
constexpr size_t kMaxVertices = 65536;

// Eight bytes at a time: every shape of every frame is hashed, and the hash only needs to tell
// unequal shapes apart quickly (SameAs has the last word).
uint64_t Mix(uint64_t h, const void* data, size_t size) {
  const auto* b = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, b + i, 8);
    h = (h ^ word) * 1099511628211ull;
    h ^= h >> 32;
  }
  for (; i < size; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

}  // namespace

bool QuadBatch::Shape::SameAs(const Shape& o) const {
  return hash == o.hash && !fresh && !o.fresh && texture == o.texture && clipped == o.clipped &&
         scaleMode == o.scaleMode && count == o.count &&
         (!clipped ||
          (clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h)) &&
         std::memcmp(vertices, o.vertices, sizeof(SDL_Vertex) * static_cast<size_t>(count)) == 0;
}

void QuadBatch::Note(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
  Shape& s = record_->emplace_back();
  s.texture = texture;
  s.clip = clip_;
  s.clipped = clipped_;
  // Sampled as the texture is set now: the drawer sets it before each picture, while glyph runs
  // take their page as it is.
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  if (texture) SDL_GetTextureScaleMode(texture, &mode);
  s.scaleMode = static_cast<uint8_t>(mode);
  s.count = count;
  std::copy_n(vertices, count, s.vertices);
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, vertices[i].position.x);
    x1 = std::max(x1, vertices[i].position.x);
    y0 = std::min(y0, vertices[i].position.y);
    y1 = std::max(y1, vertices[i].position.y);
  }
  // Whole pixels around it, a pixel more on every side for the rasterizer's rounding; far
  // outside values are held off so that they stay ints.
  auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e7f, 1e7f)); };
  s.bounds = {whole(std::floor(x0)) - 1, whole(std::floor(y0)) - 1, whole(std::ceil(x1)) + 1,
              whole(std::ceil(y1)) + 1};
  if (clipped_)
    s.bounds = s.bounds.Intersect({clip_.x, clip_.y, clip_.x + clip_.w, clip_.y + clip_.h});
  uint64_t h = 1469598103934665603ull;
  h = Mix(h, &texture, sizeof texture);
  h = Mix(h, &s.clipped, sizeof s.clipped);
  if (clipped_) h = Mix(h, &clip_, sizeof clip_);
  h = Mix(h, &s.scaleMode, sizeof s.scaleMode);
  h = Mix(h, vertices, sizeof(SDL_Vertex) * static_cast<size_t>(count));
  s.hash = h;
}

void QuadBatch::SetClip(const SDL_Rect* clip) {
  bool same = clip ? clipped_ && clip->x == clip_.x && clip->y == clip_.y && clip->w == clip_.w &&
                         clip->h == clip_.h
                   : !clipped_;
  if (same) return;
  Flush();
  clipped_ = clip != nullptr;
  clip_ = clip ? *clip : SDL_Rect{};
  if (!record_) SDL_RenderSetClipRect(renderer_, clip);
}

void QuadBatch::ClearClip() {
  Flush();
  clipped_ = false;
  clip_ = {};
  if (!record_) SDL_RenderSetClipRect(renderer_, nullptr);
}

QuadBatch::QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
      std::strcmp(info.name, "software") == 0)
    roundVertices_ = true;
}

SDL_FPoint QuadBatch::Place(SDL_FPoint p) const {
  if (!roundVertices_) return p;
  // Halves go down: pixel i is then covered exactly when its centre i + 0.5 lies in [x0, x1).
  return {std::ceil(p.x - 0.5f), std::ceil(p.y - 0.5f)};
}

void QuadBatch::Use(SDL_Texture* texture) {
  if (texture != texture_ || vertices_.size() + 6 > kMaxVertices) Flush();
  texture_ = texture;
}

void QuadBatch::Quad(SDL_Texture* texture, const SDL_FPoint (&corners)[4],
                     const SDL_FPoint (&uv)[4], SDL_Color tint) {
  if (record_) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {Place(corners[i]), tint, uv[i]};
    Note(texture, v, 4);
    return;
  }
  Use(texture);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({Place(corners[i]), tint, uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
  if (record_) {
    for (int i = 0; i + 3 <= count; i += 3) {
      SDL_Vertex v[3];
      for (int k = 0; k < 3; ++k) {
        v[k] = vertices[i + k];
        v[k].position = Place(v[k].position);
      }
      Note(texture, v, 3);
    }
    return;
  }
  Use(texture);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) {
    SDL_Vertex v = vertices[i];
    v.position = Place(v.position);
    vertices_.push_back(v);
    indices_.push_back(base + i);
  }
}

void QuadBatch::Redraw(const Shape& shape) {
  Use(shape.texture);
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), shape.vertices, shape.vertices + shape.count);
  if (shape.count == 4) {
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  } else {
    for (int i = 0; i < shape.count; ++i) indices_.push_back(base + i);
  }
}

void QuadBatch::Flush() {
  if (!vertices_.empty()) {
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
  texture_ = nullptr;
}

}  // namespace platform
