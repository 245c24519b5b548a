/*
 * Hands out ids by position in a list that only grows, looking names up by linear search.
 */
#include "engine/NameTable.h"

#include <limits>

#include "engine/Log.h"

namespace engine {

NameTable& NameTable::Figures() {
  static NameTable table;
  return table;
}

NameTable& NameTable::Poses() {
  static NameTable table;
  return table;
}

NameTable::Id NameTable::Register(std::string_view name) {
  if (name.empty()) return kNone;
  if (Id id = Find(name)) return id;
  if (names_.size() >= std::numeric_limits<Id>::max()) {
    Log::Error("NameTable: no room for '" + std::string(name) + "'; it reads as no name");
    return kNone;
  }
  names_.emplace_back(name);
  // The size after the append is the new id, so the first name gets 1 and 0 stays free for kNone.
  return static_cast<Id>(names_.size());
}

NameTable::Id NameTable::Find(std::string_view name) const {
  if (name.empty()) return kNone;
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<Id>(i + 1);
  return kNone;
}

// The view points into names_; a later Register may move the strings, so copy a name that must
// outlive it.
std::string_view NameTable::Name(Id id) const {
  if (id == kNone || id > names_.size()) return {};
  return names_[id - 1];
}

}  // namespace engine
