#pragma once

#include <vector>

#include "engine/PixelRect.h"

namespace platform {

// Shows parts of a window's back buffer without swapping it: the rectangles given are copied to
// what the window shows, and the back buffer keeps every pixel. A window that has one keeps its
// last frame in the back buffer itself and shows a new frame by copying just what changed
// (RetainedFrame). Made for one window and its renderer's GL context; main thread only.
class FrontCopy {
 public:
  virtual ~FrontCopy() = default;
  // Copies `rects` (pixels, y down, inside a back buffer `height` pixels high) to the front. The
  // renderer's queued draws must have been flushed.
  virtual void Copy(const std::vector<engine::PixelRect>& rects, int height) = 0;
};

}  // namespace platform
