#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace platform {
class KeyValueStore;
class MemoryStore;
}  // namespace platform

namespace app {

// `thermae save dump|check|set`: reads, validates and edits a save file. Each returns the exit
// status: 0 done, 1 the save has problems or cannot be read, 2 a bad value was given.
int SaveDump(const std::string& path, std::ostream& out, std::ostream& err);
int SaveCheck(const std::string& path, std::ostream& out, std::ostream& err);
// `type` is "int", "float", "text" or empty: the record's type for its keys, otherwise what the
// value reads as (a whole number, a number, or text).
int SaveSet(const std::string& path, const std::string& key, const std::string& value,
            const std::string& type, std::ostream& out, std::ostream& err);

// The values of an existing, sound save file copied into memory, for runs that start from a
// player's save but must never change it (screenshots, simulations). Null with the reason in
// `problem` when there is no such file or it is not a sound store.
std::unique_ptr<platform::MemoryStore> CopyOfSave(const std::string& path, std::string& problem);

// Why a new save cannot be written at `path` (for --save-to), or empty when it can: its folder
// must take new files, and a file already there is refused unless `replace`.
std::string NewSaveProblem(const std::string& path, bool replace);

// Writes every value of `from` as a save file at `path`, whole or not at all: the values go into
// a new store beside it, which replaces `path` (and any write-ahead log left beside it) only once
// it is complete and closed. False with the reason in `problem` when it could not.
bool WriteNewSave(const platform::KeyValueStore& from, const std::string& path,
                  std::string& problem);

}  // namespace app
