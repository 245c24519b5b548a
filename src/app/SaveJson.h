#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/KeyValueStore.h"

namespace app {

// A save's keys as JSON, the form of `thermae save export` and of the replay file's snapshots:
// {"key": {"type": "int" | "float" | "text", "value": ...}, ...}, sorted by key. A float is the
// shortest decimal that reads back to the same float; NaN and the infinities, which JSON lacks,
// are the texts "NaN", "Infinity" and "-Infinity".
nlohmann::ordered_json EntriesToJson(const std::vector<platform::KeyValueStore::Entry>& entries);

// Reads that form back, checking every key: a name of 1 to 200 printable characters, an object of
// exactly "type" and "value", an int that is a whole JSON number within 32 bits, a float that is a
// number within the float range (or one of the three texts), a text of at most 1 MiB. Every
// problem found is one line in `problems` ("big: an int beyond 32 bits"); the keys that read are
// returned either way, so that the caller can check them further.
std::vector<platform::KeyValueStore::Entry> EntriesFromJson(const nlohmann::json& json,
                                                            std::vector<std::string>& problems);

// Parses JSON text that came from outside, refusing (with one line in `problem`) text that is not
// JSON or that nests more than `maxDepth` arrays and objects inside one another.
std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, std::string& problem,
                                               int maxDepth = 64);

}  // namespace app
