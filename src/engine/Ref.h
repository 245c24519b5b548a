#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Object;

// Slots for every live object of one scene. A handle is an index and the generation the slot had
// when the object registered; once the object goes, the slot's generation moves on and every old
// handle resolves to none. The table outlives its scene while Refs still point into it, so a Ref
// kept in a static after its scene ended reads as none instead of dangling.
class HandleTable {
 public:
  struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names an object
  };

  static HandleTable* Create() { return new HandleTable(); }

  Handle Register(Object* object);
  void Unregister(Handle handle);
  Object* Resolve(Handle handle) const {
    if (handle.generation == 0 || handle.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }
  // Resolve for a handle this table gave out (what every Ref holds): its slot exists, since slots
  // are never removed, and no slot's generation is 0, so only the generation is compared.
  Object* ResolveIssued(Handle handle) const {
    const Slot& s = slots_.data()[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }

  void Retain() { ++refs_; }
  void Release() {
    if (--refs_ == 0) delete this;
  }
  size_t LiveCount() const { return live_; }

 private:
  HandleTable() = default;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
  uint32_t refs_ = 1;  // the scene's own reference
};

// The base of everything a scene owns (objects and components): its handle in the scene's table.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  HandleTable* handleTable() const { return table_; }
  HandleTable::Handle handle() const { return handle_; }
  // A number unique among the live objects of the scene.
  uint64_t instanceId() const {
    return (static_cast<uint64_t>(handle_.generation) << 32) | handle_.index;
  }

 protected:
  Object() = default;
  // Objects join their scene's table once built; Refs can be taken from then on.
  void RegisterIn(HandleTable* table) {
    table_ = table;
    handle_ = table->Register(this);
  }
  // Makes every Ref to this object read as none, before the object itself goes.
  void Unregister() {
    if (table_) table_->Unregister(handle_);
    handle_ = {};
  }

 private:
  HandleTable* table_ = nullptr;
  HandleTable::Handle handle_{};
};

// A weak reference to a scene object or component: reads as null once the object is destroyed.
// Copying is cheap (no atomics: the scene is single-threaded).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null Ref converts from nullptr like a pointer
  Ref(T* object) {        // NOLINT: taking a reference is as easy as taking a pointer
    if (object && object->handleTable()) {
      table_ = object->handleTable();
      handle_ = object->handle();
      table_->Retain();
    }
  }
  Ref(T& object) : Ref(&object) {}  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  Ref(const Ref& other) : table_(other.table_), handle_(other.handle_) {
    if (table_) table_->Retain();
  }
  Ref(Ref&& other) noexcept : table_(other.table_), handle_(other.handle_) {
    other.table_ = nullptr;
    other.handle_ = {};
  }
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      Ref copy(other);
      Swap(copy);
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    Ref moved(std::move(other));
    Swap(moved);
    return *this;
  }
  ~Ref() {
    if (table_) table_->Release();
  }

  T* Get() const { return table_ ? static_cast<T*>(table_->ResolveIssued(handle_)) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  void Swap(Ref& o) noexcept {
    std::swap(table_, o.table_);
    std::swap(handle_, o.handle_);
  }
  HandleTable* table_ = nullptr;
  HandleTable::Handle handle_{};
};

}  // namespace engine
