#pragma once

#include <vector>

#include "art/ArtKit.h"
#include "art/Paint.h"
#include "art/Shape.h"

namespace art {

// A small software painter over one picture: fills shapes with anti-aliased edges, outlines of a
// fixed width, soft edges for shadows and glows, and composites everything with straight-alpha
// "over" (kept premultiplied in floats while painting). Every sprite and figure paints into one
// of these and hands back its pixels; nothing is shared between painters.
class Painter {
 public:
  Painter(int width, int height);
  // A painter for rows [firstRow, firstRow + rows) of a width × height picture only: the same
  // shapes paint the same pixels there (every pixel is worked out on its own), in a buffer of
  // those rows. Big pictures are painted a band at a time so that their working buffer stays
  // small.
  Painter(int width, int height, int firstRow, int rows);
  // The same for a window of columns and rows (a tile of a big picture).
  Painter(int width, int height, int firstColumn, int firstRow, int columns, int rows);

  int width() const { return width_; }
  int height() const { return height_; }
  float w() const { return static_cast<float>(width_); }
  float h() const { return static_cast<float>(height_); }

  // Fills `shape`, one pixel of anti-aliasing at its edge.
  void Fill(const Shape& shape, const Paint& paint);
  // Fills `shape` with an edge that fades over `softness` pixels on each side (glows, shadows).
  void FillSoft(const Shape& shape, const Paint& paint, float softness);
  // Fills `shape` with a band of `outlineWidth` pixels inside its edge in `outline`.
  void FillOutlined(const Shape& shape, const Paint& fill, Rgba outline, float outlineWidth);
  // A soft shadow of `shape` moved down by `drop`, fading over `softness` pixels.
  void DropShadow(const Shape& shape, float drop, float softness, Rgba colour);

  // While a clip is set, every fill is limited to it (anti-aliased). The shape must outlive the
  // scope; clips nest by intersection.
  class ClipScope {
   public:
    ClipScope(Painter& painter, const Shape& clip);
    ClipScope(Painter& painter, const Shape&& clip) = delete;  // a temporary would dangle
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

   private:
    Painter& painter_;
  };

  // Straight-alpha ARGB words of the picture so far (of the band, for a band's painter).
  Pixels Finish() const;
  // The same, written into `out` with its top left corner at (column, row) of it.
  void FinishInto(Pixels& out, int column, int row) const;

 private:
  void Compose(const Shape& shape, const Paint& fill, const Rgba* outline, float outlineWidth,
               float softness);
  float ClipCoverage(Vec2 p) const;
  static void FinishRow(const float* premul, uint32_t* argb, int count);

  int width_;
  int height_;
  int firstColumn_ = 0, firstRow_ = 0;
  int columns_ = 0, rows_ = 0;  // the window the buffer holds
  std::vector<float> premul_;   // r, g, b, a per pixel of the window, premultiplied
  std::vector<const Shape*> clips_;
};

}  // namespace art
