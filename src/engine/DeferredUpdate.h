#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Component.h"

namespace engine {

// A component whose per-frame update only moves its own state on by the frame's game time (a
// figure's clip clock, a particle effect's clock) and that nothing else reads but through its
// accessors. The scene does not call it every frame; it keeps each frame's time and the component
// applies the frames it has missed, one by one with the same arithmetic and in the same order,
// when it is read or changed. So a read sees exactly what a frame-by-frame update would have left,
// including where in the frame's Update pass it is read.
//
// Whatever the advance reads must change only through the component's own calls, which catch up
// first; a public field the advance reads is for setting up before the component starts.
class DeferredUpdate : public Component {
 protected:
  // Applies the frames not applied yet. Every accessor of the advanced state calls it first.
  void CatchUp() const;
  // Drops the frames not applied yet, for a change that replaces all the state they advance.
  void SkipPending();
  // The update of `count` frames, in order; deltas[i] is frame i's game time.
  virtual void Advance(const float* deltas, size_t count) const = 0;

 private:
  friend class Scene;
  mutable uint64_t framesSeen_ = 0;  // Update passes applied, while the scene advances it
};

}  // namespace engine
