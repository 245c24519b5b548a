/*
 * Implements the dump, check and set commands on a save file, and the helpers that copy a save
 * into memory or write a new one. Dump and check work on an in-memory copy from ReadExisting, so
 * they leave the file alone. Set validates the key, type and value in full before it opens the
 * store. A write goes through Save() and then OnQuit(), in that order, before success is reported.
 * WriteNewSave builds its store under another name and moves it into place once it is closed.
 */
#include "app/SaveCommand.h"

#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/Paths.h"
#include "backends/SqliteStore.h"
#include "engine/NumberFormat.h"
#include "platform/MemoryStore.h"
#include "scene/FloorPlaces.h"
#include "state/AmountText.h"
#include "state/StatsKeys.h"
#include "state/loadStat.h"

namespace app {
namespace {

using Type = platform::KeyValueStore::Type;

// The switch has no default, so the compiler can point out a new enumerator left out here; the
// last return serves only a value outside the enum.
const char* TypeName(Type t) {
  switch (t) {
    case Type::Int:
      return "int";
    case Type::Float:
      return "float";
    case Type::Text:
      return "text";
  }
  return "text";
}

// Reads an existing, sound save file without writing anything: not the file, not beside it.
std::unique_ptr<platform::MemoryStore> ReadExisting(const std::string& path, std::ostream& err) {
  std::string problem;
  auto copy = platform::SqliteStore::ReadCopy(path, &problem);
  if (!copy) err << "thermae save: " << problem << "\n";
  return copy;
}

// Opens an existing, sound save file for writing; never moves or creates one.
std::unique_ptr<platform::SqliteStore> OpenExisting(const std::string& path, std::ostream& err) {
  // Check comes first because opening an unsound file for writing would move it aside and start a
  // new one.
  if (std::string problem = platform::SqliteStore::Check(path); !problem.empty()) {
    err << "thermae save: " << problem << "\n";
    return nullptr;
  }
  std::string error;
  auto store = platform::CreateSqliteStore(path, {}, &error);
  if (!store) err << "thermae save: " << error << "\n";
  return store;
}

}  // namespace

int SaveDump(const std::string& path, std::ostream& out, std::ostream& err) {
  auto store = ReadExisting(path, err);
  if (!store) return 1;
  // An ordered object keeps the keys in the order Entries() gives them.
  nlohmann::ordered_json dump = nlohmann::ordered_json::object();
  for (const auto& e : store->Entries()) {
    nlohmann::ordered_json v;
    v["type"] = TypeName(e.type);
    switch (e.type) {
      case Type::Int:
        v["value"] = e.intValue;
        break;
      case Type::Float:
        // The float's shortest text, so that 1.9 reads as 1.9 and not as its double widening.
        v["value"] = engine::ParseDouble(engine::ToText(e.floatValue)).value_or(e.floatValue);
        break;
      case Type::Text:
        v["value"] = e.textValue;
        break;
    }
    dump[e.key] = v;
  }
  out << dump.dump(2) << "\n";
  return 0;
}

int SaveCheck(const std::string& path, std::ostream& out, std::ostream& err) {
  auto store = ReadExisting(path, err);
  if (!store) return 1;
  auto problems = CheckRecord(*store, scene::FloorPlaceCounts());
  // Lists every problem and not just the first, so one run shows all that is wrong.
  for (const auto& p : problems) err << "thermae save check: " << p << "\n";
  if (!problems.empty()) return 1;
  out << "ok: " << store->Entries().size() << " keys, the game-state keys are sound\n";
  return 0;
}

// Every refusal of the value returns 2 before the path is touched, so a mistyped command neither
// changes nor creates a save; 1 is left for failures of the store itself.
int SaveSet(const std::string& path, const std::string& key, const std::string& value,
            const std::string& type, std::ostream& out, std::ostream& err) {
  if (key.empty()) {
    err << "thermae save set: the key is empty\n";
    return 2;
  }
  const statkeys::Key* record = statkeys::FindRecordKey(key);
  // The house banks are amount texts like the record's, outside it.
  bool bank = key == statkeys::HouseMoney(0) || key == statkeys::HouseMoney(1);
  // An explicit type wins. Otherwise the record's own type decides for its keys, and for other
  // keys the narrowest reading does: int is tried before float because a whole number would pass
  // as both, so 12 becomes an int, 1.5 a float and abc a text.
  std::string t = type;
  if (t.empty()) {
    if (record)
      t = record->IsInt() ? "int" : record->IsFloat() ? "float" : "text";
    else if (bank)
      t = "text";
    else if (engine::ParseInt(value))
      t = "int";
    else if (engine::ParseFloat(value))
      t = "float";
    else
      t = "text";
  }
  if (record) {
    const char* want = record->IsInt() ? "int" : record->IsFloat() ? "float" : "text";
    if (t != want) {
      err << "thermae save set: " << key << " is " << want << " in the game's record, not " << t
          << "\n";
      return 2;
    }
    // A null result means the text is acceptable for this kind of key.
    if (const char* problem = TextProblem(record->kind, value)) {
      err << "thermae save set: '" << value << "' is not a valid amount for " << key << " (it "
          << problem << ")\n";
      return 2;
    }
  }
  if (bank) {
    if (t != "text") {
      err << "thermae save set: " << key << " is an amount text, not " << t << "\n";
      return 2;
    }
    if (const char* problem = TextProblem(statkeys::Kind::Amount, value)) {
      err << "thermae save set: '" << value << "' is not a valid amount for " << key << " (it "
          << problem << ")\n";
      return 2;
    }
  }
  // Both readings are made up front: the check below guarantees that the one for `t` is there when
  // it is dereferenced at the write, and the trial entry takes whichever succeeded.
  auto asInt = engine::ParseInt(value);
  auto asFloat = engine::ParseFloat(value);
  if ((t == "int" && !asInt) || (t == "float" && !asFloat)) {
    err << "thermae save set: '" << value << "' is not " << (t == "int" ? "an int" : "a float")
        << "\n";
    return 2;
  }
  // For the record's keys a value of the right type can still be one the game would not store, so
  // it is tried as a complete entry; a reading that failed is filled in as 0.
  if (record) {
    platform::KeyValueStore::Entry e;
    e.key = key;
    e.type = t == "int" ? Type::Int : t == "float" ? Type::Float : Type::Text;
    e.intValue = asInt.value_or(0);
    e.floatValue = asFloat.value_or(0);
    e.textValue = value;
    if (std::string why = ValueProblem(*record, e); !why.empty()) {
      err << "thermae save set: " << key << ": '" << value << "' " << why
          << "; the game never writes that\n";
      return 2;
    }
  }

  std::error_code ec;
  std::unique_ptr<platform::SqliteStore> store;
  // A file that is there has to pass the soundness check; otherwise a new store is created at the
  // path.
  if (std::filesystem::exists(path, ec)) {
    store = OpenExisting(path, err);
  } else {
    std::string error;
    store = platform::CreateSqliteStore(path, {}, &error);
    if (!store) err << "thermae save: " << error << "\n";
  }
  if (!store) return 1;
  if (t == "int")
    store->SetInt(key, *asInt);
  else if (t == "float")
    store->SetFloat(key, *asFloat);
  else
    store->SetString(key, value);
  // The success line is printed only after the store has reported the write as done.
  if (!store->Save()) {
    err << "thermae save set: could not write " << path << "\n";
    return 1;
  }
  store->OnQuit();
  out << key << " = " << value << " (" << t << ")\n";
  return 0;
}

std::unique_ptr<platform::MemoryStore> CopyOfSave(const std::string& path, std::string& problem) {
  std::error_code ec;
  // Tested first, so that a missing file or a folder gets a plain message before the store is
  // involved.
  if (!std::filesystem::is_regular_file(path, ec)) {
    problem = "no save file at '" + path + "'";
    return nullptr;
  }
  return platform::SqliteStore::ReadCopy(path, &problem);
}

// A check to make before the work whose result is to be saved. WriteNewSave does not repeat it and
// replaces whatever file is at the path, so callers have to ask here first.
std::string NewSaveProblem(const std::string& path, bool replace) {
  if (std::string why = WriteProblem(path); !why.empty())
    return "cannot write '" + path + "': " + why;
  std::error_code ec;
  if (!replace && std::filesystem::exists(path, ec))
    return "'" + path + "' exists; give --force to replace it";
  return {};
}

bool WriteNewSave(const platform::KeyValueStore& from, const std::string& path,
                  std::string& problem) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The process id keeps two processes that write to the same path from sharing a half-built file.
  // Being in the same folder, the file can be renamed into place without crossing file systems.
  const std::string fresh = path + ".new-" + std::to_string(::getpid());
  // Covers the database and the side files SQLite may put next to it. Removing a file that does
  // not exist is not an error, and other failures are ignored.
  auto removeAll = [&ec](const std::string& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file + suffix, ec);
  };
  // Leftovers from a dead process with the same id would otherwise be opened as an existing store,
  // and their keys would end up in the new save.
  removeAll(fresh);
  {
    std::unique_ptr<platform::SqliteStore> store = platform::CreateSqliteStore(fresh, {}, &problem);
    if (!store) {
      removeAll(fresh);
      return false;
    }
    for (const platform::KeyValueStore::Entry& e : from.Entries()) {
      switch (e.type) {
        case Type::Int:
          store->SetInt(e.key, e.intValue);
          break;
        case Type::Float:
          store->SetFloat(e.key, e.floatValue);
          break;
        case Type::Text:
          store->SetString(e.key, e.textValue);
          break;
      }
    }
    if (!store->Save()) {
      problem = "could not write '" + fresh + "'";
      // Closes the store before its files are deleted, so that it does not hold them open or touch
      // them afterwards.
      store.reset();
      removeAll(fresh);
      return false;
    }
    // This and the end of the block, which destroys the store, have to come before the rename:
    // only the main file is moved, so a value still in the log would be left behind.
    store->OnQuit();  // the log goes into the database before it is closed
  }
  // A log left beside the old file would be replayed into the new one at its next open.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
  fs::rename(fresh, path, ec);
  // A successful rename clears `ec`, so an error left there by the removals above does not count
  // as a failure here.
  if (ec) {
    problem = "could not move the new save to '" + path + "': " + ec.message();
    removeAll(fresh);
    return false;
  }
  // The rename moved only the main file; side files under the temporary name would stay as litter.
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(fresh + suffix, ec);
  return true;
}

}  // namespace app
