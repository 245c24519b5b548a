/*
 * Keeps key-value data in memory in three parts: values_ is what readers see, pending_ names the
 * keys written since the last good save, and saved_ is what saving made permanent. Setters go
 * through Set, which updates the first two; Save copies the pending keys into saved_, and
 * DiscardPending returns to it. Every pending key must exist in values_, because values_.at throws
 * otherwise.
 */
#include "platform/MemoryStore.h"

#include <algorithm>

#include "engine/Log.h"

namespace platform {

const MemoryStore::Value* MemoryStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* v = Find(key);
  // get_if gives null when the key holds another type, so a key written with SetFloat reads here
  // as the default, without conversion.
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : defaultValue;
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

bool MemoryStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void MemoryStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  // Writing a key again leaves it pending once, and the key text is copied only the first time. A
  // write of an unchanged value counts as pending too.
  if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

void MemoryStore::SetInt(std::string_view key, int value) { Set(key, value); }
void MemoryStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void MemoryStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool MemoryStore::Save() {
  // Counts attempts, the failed ones included.
  ++saveCount_;
  if (failSaves_) {
    // The game saves several times a second: say it once per run of failures.
    if (!failing_)
      engine::Log::Error("cannot save to the memory store: told to fail (" +
                         std::to_string(pending_.size()) + " writes kept for the next save)");
    // Remembers the run of failures: three failed saves and then a good one log one error and one
    // recovery line.
    failing_ = true;
    return false;
  }
  if (failing_) engine::Log::Info("saving to the memory store works again");
  failing_ = false;
  // Only the latest value is copied: a key set to 1, 2 and 3 between saves reaches saved_ as 3.
  for (const std::string& key : pending_) saved_.insert_or_assign(key, values_.at(key));
  pending_.clear();
  return true;
}

MemoryStore::Entry MemoryStore::ToEntry(const std::string& key, const Value& value) {
  Entry e;
  e.key = key;
  if (const int* i = std::get_if<int>(&value)) {
    e.type = Type::Int;
    e.intValue = *i;
  } else if (const float* f = std::get_if<float>(&value)) {
    e.type = Type::Float;
    e.floatValue = *f;
  } else {
    e.type = Type::Text;
    // Int and float are ruled out by now; std::get would throw if the value held anything but a
    // text.
    e.textValue = std::get<std::string>(value);
  }
  return e;
}

std::vector<MemoryStore::Entry> MemoryStore::Entries() const {
  // Sorts pointers, so keys and texts are copied once, into the result. The order is by bytes,
  // which puts "Zoo" before "apple".
  std::vector<const Values::value_type*> sorted;
  sorted.reserve(values_.size());
  for (const auto& kv : values_) sorted.push_back(&kv);
  std::sort(sorted.begin(), sorted.end(),
            [](const auto* a, const auto* b) { return std::less<>{}(a->first, b->first); });
  std::vector<Entry> out;
  out.reserve(sorted.size());
  for (const auto* kv : sorted) out.push_back(ToEntry(kv->first, kv->second));
  return out;
}

std::vector<MemoryStore::Entry> MemoryStore::SavedEntries() const {
  std::vector<Entry> out;
  out.reserve(saved_.size());
  for (const auto& [key, value] : saved_) out.push_back(ToEntry(key, value));
  return out;
}

std::vector<MemoryStore::Entry> MemoryStore::PendingEntries() const {
  std::vector<Entry> out;
  out.reserve(pending_.size());
  // Reads values_, not saved_, so it shows what the next good Save would store.
  for (const std::string& key : pending_) out.push_back(ToEntry(key, values_.at(key)));
  return out;
}

void MemoryStore::DiscardPending() {
  // With coins saved as 5, then coins set to 9 and a new key gems set to 1, this brings coins back
  // to 5 and removes gems.
  values_ = Values(saved_.begin(), saved_.end());
  pending_.clear();
}

std::unique_ptr<MemoryStore> CreateMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace platform
