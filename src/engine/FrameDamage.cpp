/*
 * Turns marked pixel areas into the few rectangles a frame repaints. Start lays a grid of tiles
 * over the canvas, Mark sets the tiles an area touches, and Collect joins them into rectangles in
 * rects_, the buffer that Whole fills too. Start has to come first, since Mark and Collect rely on
 * its sizes, and Collect may leave the grid coarser than it found it.
 */
#include "engine/FrameDamage.h"

#include <algorithm>

namespace engine {
namespace {

// Past this share of the canvas one rectangle over all of it costs less than the pieces.
constexpr int kWholePercent = 60;

}  // namespace

const std::vector<PixelRect>& FrameDamage::Whole(int width, int height) {
  rects_.clear();
  if (width > 0 && height > 0) rects_.push_back({0, 0, width, height});
  return rects_;
}

void FrameDamage::Start(int width, int height) {
  width_ = width;
  height_ = height;
  columns_ = (width + tile_ - 1) / tile_;
  rows_ = (height + tile_ - 1) / tile_;
  tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
}

// The start rounds down and the end up, so partly touched tiles count: with 32 pixel tiles, x from
// 30 to 65 marks columns 0 to 2.
void FrameDamage::Mark(const PixelRect& r) {
  PixelRect c = r.Intersect({0, 0, width_, height_});
  if (c.empty()) return;
  int tx1 = (c.x1 + tile_ - 1) / tile_, ty1 = (c.y1 + tile_ - 1) / tile_;
  for (int ty = c.y0 / tile_; ty < ty1; ++ty)
    std::fill_n(tiles_.begin() + ty * columns_ + c.x0 / tile_, tx1 - c.x0 / tile_, uint8_t{1});
}

void FrameDamage::Collect() {
  // Runs of marked tiles along each row, continued downwards while a run keeps its columns;
  // coarser tiles (each the four below) until few rectangles remain.
  for (int tile = tile_;; tile *= 2) {
    rects_.clear();
    int64_t marked = 0;
    // Indices into rects_ rather than pointers, because push_back may move the rectangles.
    std::vector<size_t> open, next;
    std::vector<PixelRect> spans;
    for (int ty = 0; ty < rows_; ++ty) {
      next.clear();
      for (int tx = 0; tx < columns_;) {
        if (!tiles_[ty * columns_ + tx]) {
          ++tx;
          continue;
        }
        int end = tx;
        while (end < columns_ && tiles_[ty * columns_ + end]) ++end;
        marked += end - tx;
        auto same = std::find_if(open.begin(), open.end(), [&](size_t k) {
          return rects_[k].x0 == tx && rects_[k].x1 == end;
        });
        if (same != open.end()) {
          rects_[*same].y1 = ty + 1;
          next.push_back(*same);
        } else {
          rects_.push_back({tx, ty, end, ty + 1});
          next.push_back(rects_.size() - 1);
        }
        tx = end;
      }
      open.swap(next);
    }
    // Tested again at each coarseness, as merging tiles can raise the marked share.
    if (marked * 100 >= int64_t{columns_} * rows_ * kWholePercent) {
      Whole(width_, height_);
      return;
    }
    if (rects_.size() <= kMaxRects) {
      // Tile units become pixels here; the cut trims edge tiles that reach past the canvas.
      for (PixelRect& r : rects_)
        r = PixelRect{r.x0 * tile, r.y0 * tile, r.x1 * tile, r.y1 * tile}.Intersect(
            {0, 0, width_, height_});
      return;
    }
    // Rounding up keeps an odd last column or row: 5 columns become 3.
    int columns = (columns_ + 1) / 2, rows = (rows_ + 1) / 2;
    std::vector<uint8_t> coarse(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    for (int ty = 0; ty < rows_; ++ty)
      for (int tx = 0; tx < columns_; ++tx)
        if (tiles_[ty * columns_ + tx]) coarse[(ty / 2) * columns + tx / 2] = 1;
    tiles_.swap(coarse);
    columns_ = columns;
    rows_ = rows;
  }
}

}  // namespace engine
