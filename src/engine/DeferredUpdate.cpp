/*
 * Forwards both calls to the owning scene, which keeps the frame times.
 */
#include "engine/DeferredUpdate.h"

#include "engine/Scene.h"

namespace engine {

void DeferredUpdate::CatchUp() const { scene().CatchUp(*this); }

void DeferredUpdate::SkipPending() { scene().SkipPending(*this); }

}  // namespace engine
