#include "state/PrefsStore.h"

#include "diag/DLog.h"
#include "engine/NumberFormat.h"
#include "platform/MemoryStore.h"

namespace {

platform::KeyValueStore*& Current() {
  static platform::KeyValueStore* store = nullptr;
  return store;
}

platform::KeyValueStore& Fallback() {
  static std::unique_ptr<platform::KeyValueStore> memory = platform::CreateMemoryStore();
  return *memory;
}

void Show(const std::string& line) {
  if (PrefsStore::IsShowPrefs) DLog::PrintRed(line);
}

std::string Text(int v) { return std::to_string(v); }
std::string Text(float v) { return engine::ToText(v); }

}  // namespace

void PrefsStore::Use(platform::KeyValueStore* store) { Current() = store; }

platform::KeyValueStore& PrefsStore::Store() { return Current() ? *Current() : Fallback(); }

void PrefsStore::SetFloat(std::string_view key, float f) {
  Show("PP.SetFloat(" + std::string(key) + "," + Text(f) + ")");
  Store().SetFloat(key, f);
}

void PrefsStore::SetInt(std::string_view key, int i) {
  Show("PP.SetInt(" + std::string(key) + "," + Text(i) + ")");
  Store().SetInt(key, i);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Show("PP.SetString(" + std::string(key) + "," + std::string(value) + ")");
  Store().SetString(key, value);
}

bool PrefsStore::HasKey(std::string_view key) {
  Show("PP.HasKey(" + std::string(key) + ")");
  return Store().HasKey(key);
}

int PrefsStore::GetInt(std::string_view key, int value) {
  Show("PP.GetInt(" + std::string(key) + "," + Text(value) + ")");
  return Store().GetInt(key, value);
}

int PrefsStore::GetInt(std::string_view key) {
  Show("PP.GetInt(" + std::string(key) + ")");
  return Store().GetInt(key);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view value) {
  Show("PP.GetString(" + std::string(key) + "," + std::string(value) + ")");
  return Store().GetString(key, value);
}

std::string PrefsStore::GetString(std::string_view key) {
  Show("PP.GetString(" + std::string(key) + ")");
  return Store().GetString(key);
}

float PrefsStore::GetFloat(std::string_view key, float value) {
  Show("PP.GetFloat(" + std::string(key) + "," + Text(value) + ")");
  return Store().GetFloat(key, value);
}

void PrefsStore::Save() {
  Show("PP.Save()");
  Store().Save();
}
