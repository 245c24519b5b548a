#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"

// What `thermae save check --repair` changes: for every key the save check reports, the value it
// becomes. A stored value of the wrong type becomes its value in the right type when it converts
// and is then sound (an int stored as the text "12" becomes 12), a whole number out of range
// becomes the nearest sound one between it and the key's default, anything else the key's
// default. Each candidate is tried with the same check, so a repair never writes a value the check
// would report again.
namespace recordrepair {

// The game's save check: its problems, each starting with the key ("money: ...").
using Check = std::function<std::vector<std::string>(const platform::KeyValueStore&)>;

struct Fix {
  std::string key;
  std::string problem;  // as the check reported it
  std::string was;      // the stored value, shown with its type
  // What the key becomes; none when no sound value is known for it (it is left as it is).
  std::optional<platform::KeyValueStore::Entry> value;
  std::string how;  // "its default", "converted to int", "the nearest sound value"
};

// The fixes for what `check` reports on `store`, one per reported key, in the order reported.
std::vector<Fix> Plan(const platform::KeyValueStore& store, const Check& check);

// Writes the planned values into the store (not saved).
void Apply(platform::KeyValueStore& store, const std::vector<Fix>& fixes);

// "12 (int)", "\"abc\" (text)".
std::string Shown(const platform::KeyValueStore::Entry& entry);

}  // namespace recordrepair
