#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/PixelRect.h"

namespace platform {

// Collects textured triangles that share one texture and sends them to SDL as one geometry call,
// so that a frame of hundreds of pictures and glyph runs from the atlas costs a few draw calls
// instead of one each. Tints are vertex colours, so colour changes do not break a batch; a new
// texture or clip does (whoever changes the clip flushes first). Main thread only.
//
// SDL's software renderer cuts vertex positions (and an upright quad's width and height) down to
// whole pixels, so an edge at 696.9 leaves pixel 696 unfilled where a GPU fills it (its centre is
// inside), and the world drawn there shows beside a panel that should cover it. On that renderer
// the batch rounds every vertex to the nearest whole pixel (halves down), so shapes cover the
// pixels whose centres they hold, as on a GPU, and a shape that reaches an edge meets what
// reaches it from the other side.
//
// Instead of drawing, the batch can note down every shape it is given (Record), so that a frame
// can be compared with the last one before anything of it is drawn.
class QuadBatch {
 public:
  // One quad or triangle as it would be drawn: its texture, the texture's sampling then, vertices
  // (placed) and clip, the pixels it may touch, and a hash of all of it.
  struct Shape {
    SDL_Texture* texture = nullptr;
    SDL_Rect clip{};
    bool clipped = false;
    // Drawn from texels written since the frame it would be matched with was painted: the same
    // vertices then showed other pixels, so it is never the same as a shape of that frame.
    bool fresh = false;
    uint8_t scaleMode = 0;  // SDL_ScaleMode
    int count = 0;          // vertices: 4 for a quad (two triangles), 3 for a triangle
    SDL_Vertex vertices[4]{};
    engine::PixelRect bounds;
    uint64_t hash = 0;
    bool SameAs(const Shape& o) const;
  };

  explicit QuadBatch(SDL_Renderer* renderer);

  // Corners in pixels and texture coordinates (0..1 of the texture) in the order top left, top
  // right, bottom right, bottom left.
  void Quad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
            SDL_Color tint);
  // Loose triangles (three vertices each).
  void Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count);
  void Flush();
  // Flushes when the clip changes; null: none. Shapes drawn after it are limited to it.
  void SetClip(const SDL_Rect* clip);
  // No clip, told to the renderer even where the batch thought it had none.
  void ClearClip();
  // Shapes go to `shapes` from now on and nothing is drawn; null: drawn again.
  void Record(std::vector<Shape>* shapes) {
    Flush();
    record_ = shapes;
  }
  // Draws a shape noted down before (its vertices as they were placed then) with the clip and
  // sampling set now.
  void Redraw(const Shape& shape);

  int64_t drawCalls() const { return drawCalls_; }

 private:
  void Use(SDL_Texture* texture);
  SDL_FPoint Place(SDL_FPoint p) const;
  void Note(SDL_Texture* texture, const SDL_Vertex* vertices, int count);

  SDL_Renderer* renderer_;
  bool roundVertices_ = false;  // the software renderer
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int64_t drawCalls_ = 0;
  std::vector<Shape>* record_ = nullptr;
  SDL_Rect clip_{};
  bool clipped_ = false;
};

}  // namespace platform
