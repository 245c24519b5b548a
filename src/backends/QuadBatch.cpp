#include "backends/QuadBatch.h"

#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Enough for any frame in one call, while keeping index values far from overflow.
constexpr size_t kMaxVertices = 65536;

}  // namespace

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
  Use(texture);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({Place(corners[i]), tint, uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
  Use(texture);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) {
    SDL_Vertex v = vertices[i];
    v.position = Place(v.position);
    vertices_.push_back(v);
    indices_.push_back(base + i);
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
