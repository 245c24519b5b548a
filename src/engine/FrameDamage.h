#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/PixelRect.h"

namespace engine {

// Finds the part of a frame's pixels that has to be painted again, given what was drawn last
// frame and what this frame draws, both as lists of drawing steps in order. A step has `hash`
// (of everything that decides its pixels, for a quick unequal), `bounds` (a PixelRect holding
// every pixel it may touch) and `SameAs(other)` (true when both paint the same pixels). The two
// lists are matched in order (their longest common run of equal steps), and every step left
// unmatched on either side marks the tiles its bounds touch; elsewhere every pixel is covered by
// the same steps in the same order in both frames, so it keeps its colour. The marked tiles come
// back as a few disjoint rectangles, or as the whole frame when that is most of it or the lists
// are too long to match. The browser's canvas and the window both use it. Owns its buffers and
// reuses them; main thread only.
class FrameDamage {
 public:
  static constexpr int kTile = 32;

  // Changes are found in tiles of `tile` pixels (a power of two): smaller tiles paint less around
  // a change for a little more work here.
  explicit FrameDamage(int tile = kTile) : tile_(tile) {}
  static constexpr size_t kMaxRects = 24;
  // The longest lists matched step for step, in table cells (before times after).
  static constexpr int64_t kMaxCells = int64_t{1} << 21;

  // Empty when nothing changed.
  template <class Step>
  const std::vector<PixelRect>& Compare(const std::vector<Step>& before,
                                        const std::vector<Step>& after, int width, int height);
  // The whole frame (empty for a frame without pixels).
  const std::vector<PixelRect>& Whole(int width, int height);

 private:
  void Start(int width, int height);
  void Mark(const PixelRect& r);
  void Collect();

  int tile_;
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<uint8_t> tiles_;
  std::vector<uint16_t> table_;
  std::vector<PixelRect> rects_;
};

template <class Step>
const std::vector<PixelRect>& FrameDamage::Compare(const std::vector<Step>& before,
                                                   const std::vector<Step>& after, int width,
                                                   int height) {
  rects_.clear();
  if (width <= 0 || height <= 0) return rects_;
  size_t n = before.size(), m = after.size();
  size_t head = 0;
  while (head < n && head < m && before[head].SameAs(after[head])) ++head;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && before[n - 1 - tail].SameAs(after[m - 1 - tail]))
    ++tail;
  const Step* a = before.data() + head;
  const Step* b = after.data() + head;
  size_t na = n - head - tail, nb = m - head - tail;
  if (na == 0 && nb == 0) return rects_;
  if (static_cast<int64_t>(na + 1) * static_cast<int64_t>(nb + 1) > kMaxCells)
    return Whole(width, height);
  Start(width, height);

  // table[i][j]: the longest common run of a[i..] and b[j..], by hash (a common run is at most
  // sqrt(kMaxCells) long, so it fits 16 bits).
  size_t stride = nb + 1;
  table_.assign((na + 1) * stride, 0);
  for (size_t i = na; i-- > 0;)
    for (size_t j = nb; j-- > 0;)
      table_[i * stride + j] =
          a[i].hash == b[j].hash
              ? static_cast<uint16_t>(table_[(i + 1) * stride + j + 1] + 1)
              : std::max(table_[(i + 1) * stride + j], table_[i * stride + j + 1]);
  size_t i = 0, j = 0;
  while (i < na && j < nb) {
    if (a[i].hash == b[j].hash) {
      // Equal hashes of unequal steps: both sides change.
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

}  // namespace engine
