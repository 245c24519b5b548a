#pragma once

#include <vector>

#include "engine/FrameDamage.h"
#include "web/CanvasOp.h"

namespace web {

// The part of the canvas a frame has to paint again (engine::FrameDamage), matched op for op.
class FrameDamage : public engine::FrameDamage {
 public:
  // Empty when nothing changed.
  const std::vector<PixelRect>& Compare(const std::vector<CanvasOp>& before,
                                        const std::vector<CanvasOp>& after, int width, int height) {
    return engine::FrameDamage::Compare<CanvasOp>(before, after, width, height);
  }
};

}  // namespace web
