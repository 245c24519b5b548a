/*
 * Keeps one map per value type in front of PrefsStore. A Get asks the store only when its map
 * lacks the key; a Set changes the map and then the store. Doubles reach the store as amount texts
 * and bools as ints.
 */
#include "state/CacheUtil.h"

#include "state/AmountText.h"
#include "state/PrefsStore.h"

namespace {

// A default is kept like a stored value: after Get(key, true) on an absent key, Get(key, false)
// still returns true until a Set or Clear.
template <class Map, class Read>
auto Cached(Map& map, const std::string& key, Read read) {
  auto it = map.find(key);
  if (it == map.end()) it = map.emplace(key, read()).first;
  return it->second;
}

}  // namespace

std::string CacheUtil::Get(const std::string& key, const std::string& defaultValue) {
  return Cached(stringDictionary, key, [&] { return PrefsStore::GetString(key, defaultValue); });
}

int CacheUtil::Get(const std::string& key, int defaultValue) {
  return Cached(intDictionary, key, [&] { return PrefsStore::GetInt(key, defaultValue); });
}

double CacheUtil::Get(const std::string& key, double defaultValue) {
  return Cached(doubleDictionary, key, [&] {
    // A damaged text yields the default, which is then cached, so the warning is not repeated on
    // each read.
    std::string text = PrefsStore::GetString(key, amount::Format(defaultValue));
    return amount::ParseOr(text, defaultValue, key);
  });
}

float CacheUtil::Get(const std::string& key, float defaultValue) {
  return Cached(floatDictionary, key, [&] { return PrefsStore::GetFloat(key, defaultValue); });
}

bool CacheUtil::Get(const std::string& key, bool defaultValue) {
  return Cached(boolDictionary, key, [&] { return GetBool(key, defaultValue); });
}

void CacheUtil::Set(const std::string& key, const std::string& newValue) {
  stringDictionary[key] = newValue;
  PrefsStore::SetString(key, newValue);
}

void CacheUtil::Set(const std::string& key, int newValue) {
  intDictionary[key] = newValue;
  PrefsStore::SetInt(key, newValue);
}

void CacheUtil::Set(const std::string& key, double newValue) {
  // Memory keeps full precision while the store gets fifteen digits: 0.1 + 0.2 is cached as
  // 0.30000000000000004 but stored as "0.3".
  doubleDictionary[key] = newValue;
  PrefsStore::SetString(key, amount::Format(newValue));
}

void CacheUtil::Set(const std::string& key, float newValue) {
  floatDictionary[key] = newValue;
  PrefsStore::SetFloat(key, newValue);
}

void CacheUtil::Set(const std::string& key, bool newValue) {
  boolDictionary[key] = newValue;
  SetBool(key, newValue);
}

bool CacheUtil::GetBool(const std::string& key, bool defaultValue) {
  // HasKey tells a stored 0, which is false, from an absent key, which takes the default.
  return PrefsStore::HasKey(key) ? PrefsStore::GetInt(key) != 0 : defaultValue;
}

bool CacheUtil::GetBool(const std::string& key) { return PrefsStore::GetInt(key) != 0; }

void CacheUtil::SetBool(const std::string& key, bool value) {
  PrefsStore::SetInt(key, value ? 1 : 0);
}

// The store is untouched, so the next Get of a key reads it again.
void CacheUtil::Clear() {
  stringDictionary.clear();
  intDictionary.clear();
  doubleDictionary.clear();
  floatDictionary.clear();
  boolDictionary.clear();
}
