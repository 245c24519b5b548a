#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/KeyValueStore.h"

namespace platform {

// A key-value store held in memory: the stand-in for tests and headless runs, and the fallback
// when the save file cannot be opened. It keeps two states, the current values and the values as
// of the last successful Save, so tests can see what a restart would find. Main thread only.
class MemoryStore final : public KeyValueStore {
 public:
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  bool HasKey(std::string_view key) const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool Save() override;
  bool HasPendingWrites() const override { return !pending_.empty(); }
  void OnPause() override { Save(); }
  void OnQuit() override { Save(); }
  std::vector<Entry> Entries() const override;

  // Every call of Save, failed ones and those made by OnPause and OnQuit included.
  int saveCount() const { return saveCount_; }
  // While set, Save fails as a full disk would: false, one logged line, writes kept pending.
  void SetFailSaves(bool fail) { failSaves_ = fail; }
  // What a restart would find: the values as of the last successful Save.
  std::vector<Entry> SavedEntries() const;
  // The writes made since the last successful Save, sorted by key.
  std::vector<Entry> PendingEntries() const;
  // Forgets the pending writes, as the process dying would.
  void DiscardPending();

 private:
  using Value = std::variant<int, float, std::string>;
  using Map = std::map<std::string, Value, std::less<>>;
  // The current values are read by key many times a frame: hashed, where a tree compares the key
  // with a dozen others. Lists of them are sorted by key as the tree would give them.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  const Value* Find(std::string_view key) const;
  void Set(std::string_view key, Value value);
  static Entry ToEntry(const std::string& key, const Value& value);

  Values values_;
  Map saved_;
  std::set<std::string, std::less<>> pending_;
  int saveCount_ = 0;
  bool failSaves_ = false;
  bool failing_ = false;  // the last Save failed, and said so
};

std::unique_ptr<MemoryStore> CreateMemoryStore();

}  // namespace platform
