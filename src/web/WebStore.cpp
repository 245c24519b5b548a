/*
 * Keeps the save as typed entries in memory and mirrors them to one text in the browser's local
 * storage. Open reads that text and has Deserialize fill the map; the getters and setters then
 * work on the map alone. Each setter goes through Put, which marks the store dirty, and Save
 * writes the serialized map only while that mark is set. When storage is refused at opening, the
 * map still works but a Save with changes pending returns false.
 */
#include "web/WebStore.h"

#include <cmath>
#include <cstdlib>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace web {
namespace {

// Local storage from the page: 1 and the text (malloc'd) when present, 0 when absent, -1 when the
// browser refuses storage.
// clang-format off
EM_JS(int, thermae_storage_read, (const char* key, char** out), {
  try {
    // A missing key gives null, while an empty text is a record that is present and goes on to be
    // parsed. Merely touching localStorage can throw, which the catch turns into -1.
    var text = window.localStorage.getItem(UTF8ToString(key));
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    // The heap view counts in 4-byte words, so the byte address 1000 is index 250. The pointer is
    // set only when 1 is returned, and the caller then frees the text.
    HEAPU32[out >> 2] = buffer;
    return 1;
  } catch (e) {
    return -1;
  }
});
// clang-format on

// One setItem: replaced whole or not at all. 0 when refused (full, or no storage).
// clang-format off
EM_JS(int, thermae_storage_write, (const char* key, const char* text), {
  try {
    // The browser throws here when the quota is used up, which becomes 0 for the caller.
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    console.warn("thermae: the save was not written: " + e);
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(int, thermae_storage_has, (const char* key), {
  try {
    return window.localStorage.getItem(UTF8ToString(key)) === null ? 0 : 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

std::unique_ptr<WebStore> WebStore::Open(std::string key) {
  std::unique_ptr<WebStore> store(new WebStore(std::move(key)));
  char* text = nullptr;
  int found = thermae_storage_read(store->key_.c_str(), &text);
  if (found < 0) {
    store->available_ = false;
    engine::Log::Error("The browser keeps no storage for this page: the game is not saved");
    return store;
  }
  if (found == 0) return store;
  std::string record = text;
  std::free(text);
  if (store->Deserialize(record)) return store;
  // Kept aside, never deleted: a later version (or a person) may still read it.
  std::string aside = store->key_ + ".damaged";
  // A copy already under the plain name is left alone; the new one gets a count of milliseconds
  // behind it, as in "thermae.save.damaged.5321".
  if (thermae_storage_has(aside.c_str()))
    aside += "." + std::to_string(static_cast<int64_t>(emscripten_get_now()));
  thermae_storage_write(aside.c_str(), record.c_str());
  engine::Log::Error("The saved game could not be read; it is kept as '" + aside +
                     "' and a new game starts");
  return store;
}

// Each entry becomes an object with one member whose name tells the type: an int 5 under "coins"
// gives {"entries":{"coins":{"i":5}},"format":1}.
std::string WebStore::Serialize() const {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, e] : entries_) {
    switch (e.type) {
      case Type::Int:
        entries[key] = {{"i", e.intValue}};
        break;
      case Type::Float:
        // A float widens to a double exactly, and the shortest text of that double reads back
        // to the same float.
        if (std::isfinite(e.floatValue))
          entries[key] = {{"f", static_cast<double>(e.floatValue)}};
        else
          entries[key] = {{"f", std::isnan(e.floatValue) ? "NaN"
                                : e.floatValue > 0       ? "Infinity"
                                                         : "-Infinity"}};
        break;
      case Type::Text:
        entries[key] = {{"s", e.textValue}};
        break;
    }
  }
  nlohmann::json record = {{"format", kFormat}, {"entries", std::move(entries)}};
  // Text that is not valid UTF-8 gets replacement characters; the library's default would throw
  // here and the save would be lost.
  return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Builds a separate map and swaps it in at the end, so one bad entry refuses the whole record and
// leaves the current entries as they were.
bool WebStore::Deserialize(std::string_view text) {
  // With exceptions turned off, a syntax error gives a discarded value, which the next line tests.
  nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (record.is_discarded() || !record.is_object()) return false;
  auto format = record.find("format");
  auto list = record.find("entries");
  if (format == record.end() || *format != kFormat || list == record.end() || !list->is_object())
    return false;
  std::map<std::string, Entry, std::less<>> read;
  for (auto it = list->begin(); it != list->end(); ++it) {
    const nlohmann::json& v = it.value();
    // Exactly one type member is allowed; an entry with both "i" and "s" would be ambiguous.
    if (!v.is_object() || v.size() != 1) return false;
    Entry e;
    e.key = it.key();
    if (auto i = v.find("i"); i != v.end()) {
      if (!i->is_number_integer()) return false;
      // Read as 64 bits first, so that 3000000000 is refused by the range check and not wrapped
      // into a wrong int.
      auto n = i->get<int64_t>();
      if (n < INT32_MIN || n > INT32_MAX) return false;
      e.type = Type::Int;
      e.intValue = static_cast<int>(n);
    } else if (auto f = v.find("f"); f != v.end()) {
      e.type = Type::Float;
      // A whole number such as 2 is accepted for a float. The three values JSON has no number for
      // come as the strings Serialize writes.
      if (f->is_number()) {
        e.floatValue = static_cast<float>(f->get<double>());
      } else if (f->is_string()) {
        const std::string& s = f->get_ref<const std::string&>();
        if (s == "NaN")
          e.floatValue = std::nanf("");
        else if (s == "Infinity" || s == "-Infinity")
          e.floatValue = s[0] == '-' ? -INFINITY : INFINITY;
        else
          return false;
      } else {
        return false;
      }
    } else if (auto s = v.find("s"); s != v.end()) {
      if (!s->is_string()) return false;
      e.type = Type::Text;
      e.textValue = s->get<std::string>();
    } else {
      return false;
    }
    read.emplace(e.key, std::move(e));
  }
  entries_ = std::move(read);
  // The map now equals the text it came from, so nothing waits to be saved.
  dirty_ = false;
  return true;
}

// An entry of another type counts as absent: after SetInt on a key, GetString returns its default
// although HasKey is true. The pointer leads into the map, so it is for immediate use.
const platform::KeyValueStore::Entry* WebStore::Find(std::string_view key, Type type) const {
  auto it = entries_.find(key);
  return it != entries_.end() && it->second.type == type ? &it->second : nullptr;
}

void WebStore::Put(Entry entry) {
  // The key is copied out first because the entry that holds it is moved in the same call. An
  // entry already under that key is replaced, its type included.
  std::string key = entry.key;
  entries_.insert_or_assign(std::move(key), std::move(entry));
  dirty_ = true;
}

int WebStore::GetInt(std::string_view key, int defaultValue) const {
  const Entry* e = Find(key, Type::Int);
  return e ? e->intValue : defaultValue;
}

float WebStore::GetFloat(std::string_view key, float defaultValue) const {
  const Entry* e = Find(key, Type::Float);
  return e ? e->floatValue : defaultValue;
}

std::string WebStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Entry* e = Find(key, Type::Text);
  return e ? e->textValue : std::string(defaultValue);
}

bool WebStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void WebStore::SetInt(std::string_view key, int value) {
  Entry e;
  e.key = key;
  e.type = Type::Int;
  e.intValue = value;
  Put(std::move(e));
}

void WebStore::SetFloat(std::string_view key, float value) {
  Entry e;
  e.key = key;
  e.type = Type::Float;
  e.floatValue = value;
  Put(std::move(e));
}

void WebStore::SetString(std::string_view key, std::string_view value) {
  Entry e;
  e.key = key;
  e.type = Type::Text;
  e.textValue = value;
  Put(std::move(e));
}

// With nothing pending this succeeds even without storage. A refused write leaves dirty_ set, so
// the next Save tries the whole record again.
bool WebStore::Save() {
  if (!dirty_) return true;
  if (!available_) return false;
  if (!thermae_storage_write(key_.c_str(), Serialize().c_str())) {
    // Once until a save goes through again, not at every save point.
    if (!failing_)
      engine::Log::Error("The game could not be saved in the browser's storage (is it full?)");
    failing_ = true;
    return false;
  }
  // Cleared on success, so a later failure is logged anew.
  failing_ = false;
  dirty_ = false;
  ++saves_;
  return true;
}

// Returns copies in key order, which later writes to the store do not change.
std::vector<platform::KeyValueStore::Entry> WebStore::Entries() const {
  std::vector<Entry> out;
  out.reserve(entries_.size());
  for (const auto& [key, e] : entries_) out.push_back(e);
  return out;
}

}  // namespace web
