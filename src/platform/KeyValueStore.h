#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The persistent key-value store the game saves into: int, float and text values under
// case-sensitive keys. Writes are pending (readable at once) until Save makes them permanent.
// A key holds one type; writing it with another type replaces it, and reading it as another type
// gives the default. Main thread only.
//
// The app wires the application notifications to the store, outside any frame:
//   scene.AddPauseListener([&store](bool paused) { if (paused) store.OnPause(); });
//   scene.AddQuitListener([&store] { store.OnQuit(); });
class KeyValueStore {
 public:
  enum class Type { Int, Float, Text };
  struct Entry {
    std::string key;
    Type type = Type::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string textValue;
  };

  virtual ~KeyValueStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
  virtual bool HasKey(std::string_view key) const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // Makes every pending write permanent. False (with a logged line) when the store could not
  // write; the writes stay pending for the next Save.
  virtual bool Save() = 0;
  // Whether some write has not been made permanent yet.
  virtual bool HasPendingWrites() const = 0;

  // The app went to the background, where the system may end it without notice: saves what is
  // pending and settles the file. May take milliseconds; never call it inside a frame.
  virtual void OnPause() = 0;
  // The app is quitting: the same as OnPause.
  virtual void OnQuit() = 0;

  // Every key with its type and value, pending writes included, sorted by key.
  virtual std::vector<Entry> Entries() const = 0;
};

}  // namespace platform
