#pragma once

#include "art/ArtKit.h"
#include "art/Painter.h"

namespace art {

// Paints one figure — a visitor, a star visitor or an employee — into a painter, posed by its
// clip family and phase. The body is a small rig of joints in figure units (100 from the sole to
// the top of the hair) that each family poses; transitions blend two poses over the phase. It
// also paints the two non-body clips: the rising bubble and the tapping hand.
class FigurePainter {
 public:
  FigurePainter(Painter& painter, const Figure& figure) : painter_(painter), figure_(figure) {}
  void Paint();

 private:
  Painter& painter_;
  Figure figure_;
};

}  // namespace art
