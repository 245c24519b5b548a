#include "backends/QuadBatch.h"

namespace platform {
namespace {

// Enough for any frame in one call, while keeping index values far from overflow.
constexpr size_t kMaxVertices = 65536;

}  // namespace

void QuadBatch::Use(SDL_Texture* texture) {
  if (texture != texture_ || vertices_.size() + 6 > kMaxVertices) Flush();
  texture_ = texture;
}

void QuadBatch::Quad(SDL_Texture* texture, const SDL_FPoint (&corners)[4],
                     const SDL_FPoint (&uv)[4], SDL_Color tint) {
  Use(texture);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], tint, uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
  Use(texture);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) {
    vertices_.push_back(vertices[i]);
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
