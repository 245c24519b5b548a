/*
 * Each operation first offers its log line to `Show`, then forwards to whatever `Store` picks at
 * that moment: the store given to `Use`, or the in-memory one while none is set. As the choice is
 * made afresh on each call, switching stores takes effect at once but carries no values across.
 * The log line is built before the store is asked, so it shows a read's arguments and not its
 * result.
 */
#include "state/PrefsStore.h"

#include "diag/DLog.h"
#include "engine/NumberFormat.h"
#include "platform/MemoryStore.h"

namespace {

// Hands out a reference to the pointer itself, so that `Use` can assign through it.
platform::KeyValueStore*& Current() {
  static platform::KeyValueStore* store = nullptr;
  return store;
}

// Created on first need and then kept, so values written here before a real store was set are
// found again after `Use(nullptr)`.
platform::KeyValueStore& Fallback() {
  static std::unique_ptr<platform::KeyValueStore> memory = platform::CreateMemoryStore();
  return *memory;
}

// The line is built only while it is shown: the game reads its prefs every frame.
template <class Line>
void Show(Line line) {
  if (PrefsStore::IsShowPrefs) DLog::PrintRed(line());
}

std::string Text(int v) { return std::to_string(v); }
std::string Text(float v) { return engine::ToText(v); }

}  // namespace

void PrefsStore::Use(platform::KeyValueStore* store) { Current() = store; }

platform::KeyValueStore& PrefsStore::Store() { return Current() ? *Current() : Fallback(); }

void PrefsStore::SetFloat(std::string_view key, float f) {
  Show([&] { return "PP.SetFloat(" + std::string(key) + "," + Text(f) + ")"; });
  Store().SetFloat(key, f);
}

void PrefsStore::SetInt(std::string_view key, int i) {
  Show([&] { return "PP.SetInt(" + std::string(key) + "," + Text(i) + ")"; });
  Store().SetInt(key, i);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Show([&] { return "PP.SetString(" + std::string(key) + "," + std::string(value) + ")"; });
  Store().SetString(key, value);
}

bool PrefsStore::HasKey(std::string_view key) {
  Show([&] { return "PP.HasKey(" + std::string(key) + ")"; });
  return Store().HasKey(key);
}

int PrefsStore::GetInt(std::string_view key, int value) {
  Show([&] { return "PP.GetInt(" + std::string(key) + "," + Text(value) + ")"; });
  return Store().GetInt(key, value);
}

// Passes no default, which leaves the result for a missing key to the store.
int PrefsStore::GetInt(std::string_view key) {
  Show([&] { return "PP.GetInt(" + std::string(key) + ")"; });
  return Store().GetInt(key);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view value) {
  Show([&] { return "PP.GetString(" + std::string(key) + "," + std::string(value) + ")"; });
  return Store().GetString(key, value);
}

std::string PrefsStore::GetString(std::string_view key) {
  Show([&] { return "PP.GetString(" + std::string(key) + ")"; });
  return Store().GetString(key);
}

float PrefsStore::GetFloat(std::string_view key, float value) {
  Show([&] { return "PP.GetFloat(" + std::string(key) + "," + Text(value) + ")"; });
  return Store().GetFloat(key, value);
}

// None of the setters calls this; a caller that wants the store's `Save` must ask for it.
void PrefsStore::Save() {
  Show([&] { return "PP.Save()"; });
  Store().Save();
}
