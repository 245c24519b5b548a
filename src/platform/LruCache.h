#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace platform {

// Values by string key, bounded by a byte budget and an entry count; the least recently found
// go first, handed to `onEvict` (which frees what the value holds: a texture, for one). Lookups
// take a string_view and do not allocate. Main thread only.
template <class V>
class LruCache {
 public:
  LruCache(size_t budgetBytes, size_t maxEntries, std::function<void(V&)> onEvict = nullptr)
      : budget_(budgetBytes), maxEntries_(maxEntries), onEvict_(std::move(onEvict)) {}
  ~LruCache() { Clear(); }
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The value under `key`, now the most recent; null when absent.
  V* Find(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  // Stores `value` as the most recent (replacing one under the same key), then drops the least
  // recent entries until the cache is within bounds again; the new entry always stays.
  V& Insert(std::string_view key, V value, size_t bytes) {
    Erase(key);
    order_.push_front(Entry{std::string(key), std::move(value), bytes});
    index_.emplace(std::string_view(order_.front().key), order_.begin());
    bytes_ += bytes;
    while (order_.size() > 1 && (bytes_ > budget_ || order_.size() > maxEntries_)) DropLast();
    return order_.front().value;
  }

  void Erase(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    auto entry = it->second;
    index_.erase(it);
    Release(*entry);
    order_.erase(entry);
  }

  void Clear() {
    for (Entry& e : order_) Release(e);
    index_.clear();
    order_.clear();
  }

  size_t bytes() const { return bytes_; }
  size_t size() const { return order_.size(); }

 private:
  struct Entry {
    std::string key;
    V value;
    size_t bytes = 0;
  };

  void Release(Entry& e) {
    bytes_ -= e.bytes;
    if (onEvict_) onEvict_(e.value);
  }
  void DropLast() {
    Entry& last = order_.back();
    index_.erase(std::string_view(last.key));
    Release(last);
    order_.pop_back();
  }

  size_t budget_, maxEntries_;
  std::function<void(V&)> onEvict_;
  size_t bytes_ = 0;
  std::list<Entry> order_;  // most recent first; nodes never move, so index keys stay valid
  std::unordered_map<std::string_view, typename std::list<Entry>::iterator> index_;
};

}  // namespace platform
