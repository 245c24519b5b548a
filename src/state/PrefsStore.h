#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"

// The game's only way to the save store: the store's operations, passed through unchanged, each
// logged first (in red, through DLog) while `IsShowPrefs` is on. The store itself is the one the
// application hands to `Use`; until then, and in tests that do not care, values live in memory.
class PrefsStore {
 public:
  static inline bool IsShowPrefs = false;

  // Makes `store` the save store (not owned; it must outlive its use). Null returns to the
  // in-memory store. A run chooses its store when it starts, before anything is cached.
  static void Use(platform::KeyValueStore* store);
  static platform::KeyValueStore& Store();

  static void SetFloat(std::string_view key, float f);
  static void SetInt(std::string_view key, int i);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int value);
  static int GetInt(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key);
  static float GetFloat(std::string_view key, float value);
  static void Save();
};
