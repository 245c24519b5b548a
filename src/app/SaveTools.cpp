/*
 * Implements the repair, export and import of a save. Repair and import do their checking in
 * memory first, then back up the existing file, and only then open the store for writing, so a
 * refusal up to that point leaves the save as it was. Both use the check built by RecordProblems,
 * repair on a copy of the save and again on the repaired store, import on a scratch store filled
 * from the file. Export writes the JSON form that import reads, marked with a format name and a
 * version.
 */
#include "app/SaveTools.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/SaveJson.h"
#include "backends/SaveBackup.h"
#include "backends/SqliteStore.h"
#include "platform/MemoryStore.h"
#include "scene/FloorPlaces.h"
#include "state/RecordRepair.h"
#include "state/loadStat.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Entry = platform::KeyValueStore::Entry;

// Export writes both and import demands exact equality, so raising kVersion makes this code refuse
// the files exported before, unless import learns to read them.
constexpr const char* kFormat = "thermae save";
constexpr int kVersion = 1;
constexpr size_t kMaxExportBytes = size_t{64} << 20;

// The game's save check, as `thermae save check` runs it.
recordrepair::Check RecordProblems() {
  // The place counts are fetched once and kept in the closure, so the returned check can be run on
  // several stores.
  return [places = scene::FloorPlaceCounts()](const platform::KeyValueStore& store) {
    return CheckRecord(store, places);
  };
}

// The soundness check comes before the open, which would move an unsound file aside. `who` is the
// command name that starts each error line.
std::unique_ptr<platform::SqliteStore> OpenSound(const std::string& path, const char* who,
                                                 std::ostream& err) {
  if (std::string problem = platform::SqliteStore::Check(path); !problem.empty()) {
    err << who << ": " << problem << "\n";
    return nullptr;
  }
  std::string error;
  auto store = platform::CreateSqliteStore(path, {}, &error);
  if (!store) err << who << ": " << error << "\n";
  return store;
}

// Failure shows only in `problem`: an empty file also returns an empty text, so the caller has to
// test `problem`, which must be empty on entry.
std::string ReadAll(const std::string& path, std::string& problem) {
  std::error_code ec;
  // On Linux a folder can be opened as a stream and fails only when it is read, so it is caught
  // here with a clearer message.
  if (fs::is_directory(path, ec)) {
    problem = "'" + path + "' is a folder";
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot read '" + path + "'";
    return {};
  }
  std::string text;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxExportBytes) {
      problem = "'" + path + "' is larger than 64 MiB";
      return {};
    }
  }
  if (in.bad()) problem = "cannot read '" + path + "'";
  return text;
}

}  // namespace

// Returns 0 only when the record is sound at the end. A 1 can also follow a partial repair, where
// the repairs that could be made have been saved.
int SaveRepair(const std::string& path, std::ostream& out, std::ostream& err) {
  const char* who = "thermae save check --repair";
  const recordrepair::Check check = RecordProblems();
  std::vector<recordrepair::Fix> fixes;
  {
    std::string problem;
    auto copy = platform::SqliteStore::ReadCopy(path, &problem);
    if (!copy) {
      err << who << ": " << problem << "\n";
      return 1;
    }
    // The plan is made on the memory copy, so finding out what is wrong does not open the save for
    // writing.
    fixes = recordrepair::Plan(*copy, check);
  }
  // Returns before the backup, so checking a sound save does not leave a new backup each time.
  if (fixes.empty()) {
    out << "nothing to repair: the game-state keys are sound\n";
    return 0;
  }
  std::string error;
  // No backup, no repair: an empty name means that the copy failed, and the save has not yet been
  // opened for writing.
  std::string backup = platform::BackupSaveFile(path, &error);
  if (backup.empty()) {
    err << who << ": " << error << "; nothing was changed\n";
    return 1;
  }
  out << "backup: " << backup << "\n";
  auto store = OpenSound(path, who, err);
  if (!store) return 1;
  recordrepair::Apply(*store, fixes);
  if (!store->Save()) {
    err << who << ": could not write " << path << "; nothing was changed\n";
    return 1;
  }
  store->OnQuit();
  int status = 0;
  for (const recordrepair::Fix& f : fixes) {
    // An entry without a value is a problem that has no repair; it is reported and sets the exit
    // status, but does not hold back the others.
    if (f.value) {
      out << "repaired " << f.key << ": " << f.was << " -> " << recordrepair::Shown(*f.value)
          << ", " << f.how << "\n";
    } else {
      err << who << ": cannot repair " << f.problem << "\n";
      status = 1;
    }
  }
  // Checks the repaired store again and does not rely on the plan, since a problem may remain
  // after the repairs.
  for (const std::string& p : check(*store)) {
    err << who << ": still wrong: " << p << "\n";
    status = 1;
  }
  if (status == 0)
    out << "ok: " << store->Entries().size() << " keys, the game-state keys are sound\n";
  return status;
}

int SaveExport(const std::string& path, const std::string& file, std::ostream& out,
               std::ostream& err) {
  const char* who = "thermae save export";
  std::string problem;
  auto store = platform::SqliteStore::ReadCopy(path, &problem);
  if (!store) {
    err << who << ": " << problem << "\n";
    return 1;
  }
  std::vector<Entry> entries = store->Entries();
  // Ordered, so that the format and version stand at the top of the file, before the long list of
  // keys.
  nlohmann::ordered_json doc;
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  doc["keys"] = EntriesToJson(entries);
  std::string temporary = file + ".part";
  {
    std::ofstream o(temporary, std::ios::binary | std::ios::trunc);
    o << doc.dump(2) << "\n";
    // Closing flushes the stream, so a failed write is noticed while an older export under the
    // final name is still untouched.
    o.close();
    if (!o) {
      std::remove(temporary.c_str());
      err << who << ": cannot write '" << file << "'\n";
      return 1;
    }
  }
  // The finished file takes the final name only now, so an interrupted export leaves at most a
  // .part file.
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    std::remove(temporary.c_str());
    err << who << ": cannot write '" << file << "'\n";
    return 1;
  }
  out << "exported " << entries.size() << " keys of " << path << " to " << file << "\n";
  return 0;
}

int SaveImport(const std::string& path, const std::string& file, std::ostream& out,
               std::ostream& err) {
  const char* who = "thermae save import";
  std::string problem;
  std::string text = ReadAll(file, problem);
  if (!problem.empty()) {
    err << who << ": " << problem << "\n";
    return 1;
  }
  std::optional<nlohmann::json> doc = ParseOutsideJson(text, problem);
  if (!doc) {
    err << who << ": '" << file << "': " << problem << "\n";
    return 1;
  }
  // The order matters: indexing is reached only for an object that has the member, since
  // operator[] on a non-const object would insert a missing one. A value of another JSON type
  // compares as unequal.
  if (!doc->is_object() || !doc->contains("format") || (*doc)["format"] != kFormat) {
    err << who << ": '" << file << "' is not a save exported by thermae save export\n";
    return 1;
  }
  if (!doc->contains("version") || (*doc)["version"] != kVersion) {
    err << who << ": '" << file << "' is of another export version than " << kVersion << "\n";
    return 1;
  }
  std::vector<std::string> problems;
  std::vector<Entry> entries;
  if (doc->contains("keys"))
    entries = EntriesFromJson((*doc)["keys"], problems);
  else
    problems.push_back("it has no \"keys\"");
  {
    // The record check needs a store, so the entries that could be read go into one in memory. Its
    // findings join the shape problems, and one run lists both.
    auto check = platform::CreateMemoryStore();
    for (const Entry& e : entries) {
      if (e.type == platform::KeyValueStore::Type::Int) check->SetInt(e.key, e.intValue);
      if (e.type == platform::KeyValueStore::Type::Float) check->SetFloat(e.key, e.floatValue);
      if (e.type == platform::KeyValueStore::Type::Text) check->SetString(e.key, e.textValue);
    }
    for (const std::string& p : RecordProblems()(*check)) problems.push_back(p);
  }
  // All or nothing: a single bad key stops the import before the backup and before the save is
  // opened.
  if (!problems.empty()) {
    for (const std::string& p : problems) err << who << ": '" << file << "': " << p << "\n";
    err << who << ": nothing was written\n";
    return 1;
  }

  std::error_code ec;
  std::string backup;
  // With no save at the path there is nothing to back up, and `backup` stays empty, which also
  // leaves it out of the last message.
  if (fs::exists(path, ec)) {
    std::string error;
    backup = platform::BackupSaveFile(path, &error);
    if (backup.empty()) {
      err << who << ": " << error << "; nothing was written\n";
      return 1;
    }
  }
  std::string error;
  // A save that is not a sound store is moved aside by the open (and kept), as the game would.
  auto store = platform::CreateSqliteStore(path, {}, &error);
  if (!store) {
    err << who << ": " << error << "\n";
    return 1;
  }
  // The entries go in with one call and not key by key, so a failure is reported for the import as
  // a whole.
  if (!store->ReplaceAll(entries, &error)) {
    err << who << ": " << error << "; the save is as it was\n";
    return 1;
  }
  store->OnQuit();
  out << "imported " << entries.size() << " keys from " << file << " into " << path;
  if (!backup.empty()) out << " (the save before is kept as " << backup << ")";
  out << "\n";
  return 0;
}

}  // namespace app
