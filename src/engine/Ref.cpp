/*
 * Hands out slots, reusing freed ones, with generations that tell old handles from new.
 */
#include "engine/Ref.h"

namespace engine {

HandleTable::Handle HandleTable::Register(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void HandleTable::Unregister(Handle handle) {
  // A stale handle ends here, so no slot is freed twice.
  if (Resolve(handle) == nullptr) return;
  Slot& s = slots_[handle.index];
  s.object = nullptr;
  // Skips 0, which names no object: after 4294967295 comes 1.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(handle.index);
  --live_;
}

Object::~Object() { Unregister(); }

}  // namespace engine
