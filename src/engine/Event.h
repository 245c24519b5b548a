#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners for a widget's click or value events; the widget owns it.
//
// Listeners run in the order they were added, inside Invoke, on the main thread. A listener may add
// or remove listeners (itself included) while it runs: a call in progress reaches the listeners
// that were present when it began, minus those removed before their turn; listeners added during a
// call wait for the next one. A listener that removes itself stays alive until it returns.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Returns an id for RemoveListener; 0 (and nothing added) for an empty function.
  int AddListener(Listener fn) {
    if (!fn) return 0;
    auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(fn), true});
    entries_.push_back(entry);
    return entry->id;
  }

  // False when no listener has that id (already removed, or never added).
  bool RemoveListener(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->live = false;
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }

  void RemoveAllListeners() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }

  void Invoke(Args... args) const {
    // The copy keeps every listener of this call alive and unaffected by edits to the list.
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& e : snapshot)
      if (e->live) e->fn(args...);
  }

  size_t ListenerCount() const { return entries_.size(); }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace engine
