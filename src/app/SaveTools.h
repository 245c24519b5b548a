#pragma once

#include <iosfwd>
#include <string>

namespace app {

// `thermae save check --repair`, `save export` and `save import`: the tools that change or copy a
// whole save. Each returns the exit status: 0 done, 1 the save or the file has problems or cannot
// be read or written (one line each on `err`).

// Fixes what `save check` reports (recordrepair::Plan: converted values, the nearest sound value,
// defaults), after copying the file to a time-stamped backup beside it; the fixes are saved in
// one transaction. A save with nothing to repair is left alone, without a backup.
int SaveRepair(const std::string& path, std::ostream& out, std::ostream& err);

// Writes every key of the save, with its type, to a JSON file (through a temporary file).
int SaveExport(const std::string& path, const std::string& file, std::ostream& out,
               std::ostream& err);

// Makes the save hold exactly the keys of an exported file. Every key is checked first (its form,
// and the game-state keys as `save check` checks them); any problem is named and nothing is
// written. An existing save is backed up beside itself first; the new contents are written in one
// transaction.
int SaveImport(const std::string& path, const std::string& file, std::ostream& out,
               std::ostream& err);

}  // namespace app
