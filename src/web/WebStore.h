#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/KeyValueStore.h"

namespace web {

// The save in the browser's local storage: the whole record as one JSON text under one storage
// key, replaced by one storage write at every Save (a single write is all or nothing, so a tab
// closed during a save leaves the old record or the new one, never half of either). Writes are
// pending in memory until Save. A record that does not read back (damaged, or not ours) is copied
// aside under `key` + ".damaged" (with the time when that is taken) and the game starts fresh with
// one logged message; without storage (disabled by the browser) the game plays in memory, said
// once. Main thread only.
class WebStore final : public platform::KeyValueStore {
 public:
  static constexpr const char* kKey = "thermae.save";
  static constexpr int kFormat = 1;

  static std::unique_ptr<WebStore> Open(std::string key = kKey);

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  bool HasKey(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool Save() override;
  bool HasPendingWrites() const override { return dirty_; }
  void OnPause() override { Save(); }
  void OnQuit() override { Save(); }
  std::vector<Entry> Entries() const override;

  // The record as it is written (for tests and `Save`).
  std::string Serialize() const;
  // Reads a record; false (and nothing changed) when it is not a whole record of ours.
  bool Deserialize(std::string_view text);
  bool available() const { return available_; }
  int64_t saves() const { return saves_; }

 private:
  explicit WebStore(std::string key) : key_(std::move(key)) {}
  const Entry* Find(std::string_view key, Type type) const;
  void Put(Entry entry);

  std::string key_;
  std::map<std::string, Entry, std::less<>> entries_;
  bool dirty_ = false;
  bool available_ = true;
  bool failing_ = false;
  int64_t saves_ = 0;
};

}  // namespace web
