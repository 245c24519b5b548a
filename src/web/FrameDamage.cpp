/*
 * Finds which parts of the canvas differ between two frames' op lists. Compare drops the equal ops
 * at both ends, aligns the rest by their longest common subsequence and has Mark flag the tiles
 * under each op left without a partner; Collect then joins the tiles into a few rectangles. Mark
 * and Collect work on the grid that Compare sets up first. The result is a reference to rects_,
 * which the next call overwrites.
 */
#include "web/FrameDamage.h"

#include <algorithm>

namespace web {
namespace {

// Past this share of the canvas one rectangle over all of it costs less than the pieces.
constexpr int kWholePercent = 60;

}  // namespace

const std::vector<PixelRect>& FrameDamage::Whole(int width, int height) {
  rects_.clear();
  if (width > 0 && height > 0) rects_.push_back({0, 0, width, height});
  return rects_;
}

const std::vector<PixelRect>& FrameDamage::Compare(const std::vector<CanvasOp>& before,
                                                   const std::vector<CanvasOp>& after, int width,
                                                   int height) {
  rects_.clear();
  if (width <= 0 || height <= 0) return rects_;
  width_ = width;
  height_ = height;
  size_t n = before.size(), m = after.size();
  size_t head = 0;
  while (head < n && head < m && before[head].SameAs(after[head])) ++head;
  // The tail stops where the head ended, so no op is matched twice: for A, A against A the head
  // takes one and the second A remains as a change.
  size_t tail = 0;
  while (tail < n - head && tail < m - head && before[n - 1 - tail].SameAs(after[m - 1 - tail]))
    ++tail;
  const CanvasOp* a = before.data() + head;
  const CanvasOp* b = after.data() + head;
  size_t na = n - head - tail, nb = m - head - tail;
  if (na == 0 && nb == 0) return rects_;
  // The table's cost grows with the product of both lengths; beyond the limit repainting
  // everything is the answer.
  if (static_cast<int64_t>(na + 1) * static_cast<int64_t>(nb + 1) > kMaxCells)
    return Whole(width, height);

  columns_ = (width + kTile - 1) / kTile;
  rows_ = (height + kTile - 1) / kTile;
  tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);

  // table[i][j]: the longest common run of a[i..] and b[j..], by hash (a common run is at most
  // sqrt(kMaxCells) long, so it fits 16 bits).
  size_t stride = nb + 1;
  // The extra row and column stay 0 as the empty suffixes, so the fill can run backwards and the
  // walk below forwards.
  table_.assign((na + 1) * stride, 0);
  for (size_t i = na; i-- > 0;)
    for (size_t j = nb; j-- > 0;)
      table_[i * stride + j] =
          a[i].hash == b[j].hash
              ? static_cast<uint16_t>(table_[(i + 1) * stride + j + 1] + 1)
              : std::max(table_[(i + 1) * stride + j], table_[i * stride + j + 1]);
  size_t i = 0, j = 0;
  // Ops that keep their relative order stay unmarked. For Q, R against R, Q the walk marks the old
  // Q, pairs R, and the loop after it marks the new Q.
  while (i < na && j < nb) {
    if (a[i].hash == b[j].hash) {
      // Equal hashes of unequal ops: both sides change.
      if (!a[i].SameAs(b[j])) {
        Mark(a[i].bounds);
        Mark(b[j].bounds);
      }
      ++i;
      ++j;
    } else if (table_[(i + 1) * stride + j] >= table_[i * stride + j + 1]) {
      Mark(a[i++].bounds);
    } else {
      Mark(b[j++].bounds);
    }
  }
  for (; i < na; ++i) Mark(a[i].bounds);
  for (; j < nb; ++j) Mark(b[j].bounds);
  Collect();
  return rects_;
}

void FrameDamage::Mark(const PixelRect& r) {
  PixelRect c = r.Intersect({0, 0, width_, height_});
  if (c.empty()) return;
  // The far edges round up and the near ones down: with tiles of 10 pixels, x from 25 to 41 marks
  // tiles 2 to 4.
  int tx1 = (c.x1 + kTile - 1) / kTile, ty1 = (c.y1 + kTile - 1) / kTile;
  for (int ty = c.y0 / kTile; ty < ty1; ++ty)
    std::fill_n(tiles_.begin() + ty * columns_ + c.x0 / kTile, tx1 - c.x0 / kTile, uint8_t{1});
}

void FrameDamage::Collect() {
  // Runs of marked tiles along each row, continued downwards while a run keeps its columns;
  // coarser tiles (each the four below) until few rectangles remain.
  for (int tile = kTile;; tile *= 2) {
    rects_.clear();
    int64_t marked = 0;
    // Both hold indices into rects_, since growing that vector would invalidate pointers; open
    // lists the rectangles that reach the row above.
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
    if (marked * 100 >= int64_t{columns_} * rows_ * kWholePercent) {
      Whole(width_, height_);
      return;
    }
    if (rects_.size() <= kMaxRects) {
      for (PixelRect& r : rects_)
        r = PixelRect{r.x0 * tile, r.y0 * tile, r.x1 * tile, r.y1 * tile}.Intersect(
            {0, 0, width_, height_});
      return;
    }
    // Rounded up so that an odd last column or row keeps a tile: 5 become 3. Halving must end,
    // because a single marked tile passes the share test above.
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

}  // namespace web
