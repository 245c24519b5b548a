#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/RunStatics.h"

// A typed read-through cache over PrefsStore: after the first read of a key, reads come from
// memory. It also keeps doubles, stored as amount texts. The five maps are independent: one key
// cached as two types holds two values. Values written to the store by another path after they
// were cached are not seen; the game writes these keys only through Set. The cache holds the values
// of the save store a run plays on, so it starts empty with every run (a store is chosen only when
// a run starts); within a run nothing clears it.
class CacheUtil {
 public:
  static std::string Get(const std::string& key, const std::string& defaultValue);
  static std::string Get(const std::string& key, const char* defaultValue) {
    return Get(key, std::string(defaultValue));
  }
  static int Get(const std::string& key, int defaultValue);
  static double Get(const std::string& key, double defaultValue);
  static float Get(const std::string& key, float defaultValue);
  static bool Get(const std::string& key, bool defaultValue);

  // Updates the cache and writes through (never flushes).
  static void Set(const std::string& key, const std::string& newValue);
  static void Set(const std::string& key, const char* newValue) { Set(key, std::string(newValue)); }
  static void Set(const std::string& key, int newValue);
  static void Set(const std::string& key, double newValue);
  static void Set(const std::string& key, float newValue);
  static void Set(const std::string& key, bool newValue);

  // Uncached bool access: an int key, non-zero is true.
  static bool GetBool(const std::string& key, bool defaultValue);
  static bool GetBool(const std::string& key);
  static void SetBool(const std::string& key, bool value);

  // Forgets every cached value.
  static void Clear();
  static inline const engine::RunReset ClearReset_{[] { Clear(); }};

  static inline std::map<std::string, std::string> stringDictionary;
  static inline std::map<std::string, int> intDictionary;
  static inline std::map<std::string, double> doubleDictionary;
  static inline std::map<std::string, float> floatDictionary;
  static inline std::map<std::string, bool> boolDictionary;
};
