#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

namespace platform {

// Collects textured triangles that share one texture and sends them to SDL as one geometry call,
// so that a frame of hundreds of pictures and glyph runs from the atlas costs a few draw calls
// instead of one each. Tints are vertex colours, so colour changes do not break a batch; a new
// texture or clip does (whoever changes the clip flushes first). Main thread only.
class QuadBatch {
 public:
  explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Corners in pixels and texture coordinates (0..1 of the texture) in the order top left, top
  // right, bottom right, bottom left.
  void Quad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
            SDL_Color tint);
  // Loose triangles (three vertices each).
  void Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count);
  void Flush();

  int64_t drawCalls() const { return drawCalls_; }

 private:
  void Use(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int64_t drawCalls_ = 0;
};

}  // namespace platform
