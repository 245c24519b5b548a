#pragma once

#include <iosfwd>
#include <string>

namespace app {

// `thermae save dump|check|set`: reads, validates and edits a save file. Each returns the exit
// status: 0 done, 1 the save has problems or cannot be read, 2 a bad value was given.
int SaveDump(const std::string& path, std::ostream& out, std::ostream& err);
int SaveCheck(const std::string& path, std::ostream& out, std::ostream& err);
// `type` is "int", "float", "text" or empty: the record's type for its keys, otherwise what the
// value reads as (a whole number, a number, or text).
int SaveSet(const std::string& path, const std::string& key, const std::string& value,
            const std::string& type, std::ostream& out, std::ostream& err);

}  // namespace app
