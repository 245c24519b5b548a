// Replays the committed fuzz corpus (tests/corpus, see its README): every file of a folder goes to
// its parser, and what must hold for any input is checked.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "backends/SqliteStore.h"
#include "economy/GameController.h"
#include "engine/DateTime.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "platform/Clock.h"
#include "platform/MainThreadQueue.h"
#include "platform/MemoryStore.h"
#include "platform/RemoteConfigService.h"
#include "scene/FloorPlaces.h"
#include "scene/GameWorld.h"
#include "sdk/RemoteConfigSettings.h"
#include "state/AmountText.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"
#include "state/loadStat.h"
#include "support/CliRunner.h"
#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;
using platform::KeyValueStore;

// The build must define THERMAE_TESTS_DIR; the input folders and the list of verdicts are found
// from it.
const fs::path kCorpus = fs::path(THERMAE_TESTS_DIR) / "corpus";

// The inputs of one folder, in name order; the folder must not be empty.
std::vector<fs::path> Inputs(const std::string& folder, const std::string& extension) {
  std::vector<fs::path> files;
  // Files with another extension are passed over, as verdicts.txt is among the saves. A directory
  // iterator promises no order, hence the sort below, and it throws if the folder does not exist.
  for (const auto& e : fs::directory_iterator(kCorpus / folder))
    if (e.path().extension() == extension) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  // A loop over no files would pass having checked nothing.
  EXPECT_FALSE(files.empty()) << folder;
  return files;
}

// Every line logged is one line of modest length, whatever the input held.
void ExpectShortLines(const engine::LogCapture& log) {
  for (const auto& line : log.lines()) {
    // The failure message is cut to 400 characters too, so an overlong line does not flood the
    // test's output.
    EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 400);
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text.substr(0, 400);
  }
}

// Owns a scratch folder for as long as the object lives. The process id in its name keeps test
// processes running side by side apart, and the constructor clears whatever a run that died may
// have left. Two live objects with one name in the same process would share the folder, and the
// second would empty it under the first.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name)
      : path_(fs::temp_directory_path() /
              ("thermae-corpus-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(CorpusTest, AmountTexts) {
  for (const fs::path& file : Inputs("amounts", ".txt")) {
    SCOPED_TRACE(file.filename().string());
    std::string text = testsupport::FileBytes(file);
    // The display of any parsed value ends, infinite ones included.
    if (auto any = engine::ParseDouble(text)) {
      // ParseDouble also lets infinite values through, which amount::Parse must refuse, so the
      // display is tried on the wider set.
      EXPECT_LT(amount::FormatShort(*any).size(), 40u);
    }
    std::optional<double> d = amount::Parse(text);
    // The record check and the parser must agree on each text. If they did not, a record could
    // pass the check with an amount the parser refuses, or the reverse.
    EXPECT_EQ(TextProblem(statkeys::Kind::Amount, text) == nullptr, d.has_value());
    if (d) {
      ASSERT_TRUE(std::isfinite(*d));
      std::string written = amount::Format(*d);
      std::optional<double> back = amount::Parse(written);
      ASSERT_TRUE(back) << written;
      // The written texts are compared, not the numbers: writing may round, but a text once
      // written must read and write back to itself.
      EXPECT_EQ(amount::Format(*back), written);
      EXPECT_TRUE(amount::IsIntegerText(amount::FormatInteger(*d))) << amount::FormatInteger(*d);
    }
    // The single-precision path gets the same round trip, through the exponent form.
    if (std::optional<float> f = amount::ParseSingle(text)) {
      ASSERT_TRUE(std::isfinite(*f));
      std::optional<float> back = amount::ParseSingle(amount::FormatExp(*f));
      ASSERT_TRUE(back) << amount::FormatExp(*f);
      EXPECT_EQ(amount::FormatExp(*back), amount::FormatExp(*f));
    }
  }
}

// The JSON of a record file: texts, ints, and {"float": "..."} for floats a JSON number cannot
// spell ("NaN", "Infinity").
void Preset(const nlohmann::json& record, KeyValueStore& store) {
  // The type of the JSON value picks the type stored. An integer is read as 64 bits and then
  // narrowed to int, a float text that does not parse is stored as 0, and values of other kinds,
  // such as true, null or a list, store nothing.
  for (const auto& [key, v] : record.items()) {
    if (v.is_string())
      store.SetString(key, v.get<std::string>());
    else if (v.is_number_integer())
      store.SetInt(key, static_cast<int>(v.get<int64_t>()));
    else if (v.is_number_float())
      store.SetFloat(key, v.get<float>());
    else if (v.is_object() && v.contains("float"))
      store.SetFloat(key, engine::ParseFloat(v["float"].get<std::string>()).value_or(0));
  }
}

bool SameEntry(const KeyValueStore::Entry& a, const KeyValueStore::Entry& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case KeyValueStore::Type::Int:
      return a.intValue == b.intValue;
    case KeyValueStore::Type::Float:
      // NaN is not equal to itself, so without the second test a NaN the game never touched would
      // count as changed.
      return a.floatValue == b.floatValue || (std::isnan(a.floatValue) && std::isnan(b.floatValue));
    case KeyValueStore::Type::Text:
      return a.textValue == b.textValue;
  }
  return false;
}

// Each record is loaded into a memory store, played for three seconds and shut down. After that
// both the live Stats and the entries the game wrote must be sound, however odd the input was.
TEST(CorpusTest, RecordsPlayAndWriteOnlySoundValues) {
  const std::vector<int> places = scene::FloorPlaceCounts();
  // The place limits are indexed by floor below, so there must be exactly one for each.
  ASSERT_EQ(places.size(), static_cast<size_t>(Stats::kFloors));
  for (const fs::path& file : Inputs("records", ".json")) {
    SCOPED_TRACE(file.filename().string());
    auto record = engine::ParseJsonText(testsupport::FileBytes(file));
    ASSERT_TRUE(record && record->is_object());
    auto store = platform::CreateMemoryStore();
    Preset(*record, *store);
    store->Save();
    // Taken before the game starts, so that its own writes can be told from the preset entries
    // afterwards.
    std::map<std::string, KeyValueStore::Entry> before;
    for (const auto& e : store->Entries()) before.emplace(e.key, e);

    engine::LogCapture log;
    {
      scene::GameWorld::Options options;
      // The world gets a bare pointer; the store is declared outside this block, so it outlives
      // the world and can still be read below.
      options.services.store = store.get();
      scene::GameWorld world(options);
      world.Run(2);
      if (GameController* gc = GameController::instance()) gc->LevelUpClose();
      world.Run(1);
      world.Quit();
    }
    ExpectShortLines(log);

    // The world is gone by now, but the Stats singleton still holds the state the run ended with.
    Stats& s = Stats::getInstanse();
    for (const statkeys::Key& k : statkeys::RecordKeys())
      if (k.IsText()) {
        EXPECT_EQ(TextProblem(k.kind, k.Text(s)), nullptr) << k.name << " = " << k.Text(s);
      }
    for (int n = 0; n < Stats::kFloors; ++n) {
      const Stats::Floor& f = s.stage(n);
      EXPECT_TRUE(f.PlacesOpened >= 0 && f.PlacesOpened <= places[static_cast<size_t>(n)]) << n;
      EXPECT_TRUE(f.PlacesCanBeOpened >= 0 && f.PlacesCanBeOpened <= places[static_cast<size_t>(n)])
          << n;
    }
    // What the game wrote, and only that, must be sound: the next start reads it back.
    auto written = platform::CreateMemoryStore();
    for (const auto& e : store->Entries()) {
      auto it = before.find(e.key);
      // An entry that is the same as before is left out, also when the game wrote back an equal
      // value. So a bad preset text that nobody changed is not held against the game, while a new
      // or altered entry is copied and checked.
      if (it != before.end() && SameEntry(it->second, e)) continue;
      if (e.type == KeyValueStore::Type::Int) written->SetInt(e.key, e.intValue);
      if (e.type == KeyValueStore::Type::Float) written->SetFloat(e.key, e.floatValue);
      if (e.type == KeyValueStore::Type::Text) written->SetString(e.key, e.textValue);
    }
    for (const std::string& problem : CheckRecord(*written, places)) ADD_FAILURE() << problem;
  }
}

// Reads lines of the form "name: verdict" into a map, skipping blank lines, # lines and lines
// without the separator. The split is at the first ": ", so "a.db: damaged" gives the key "a.db"
// and the value "damaged".
std::map<std::string, std::string> Verdicts() {
  std::map<std::string, std::string> verdicts;
  std::ifstream in(kCorpus / "saves" / "verdicts.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    auto colon = line.find(": ");
    if (colon != std::string::npos) verdicts[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return verdicts;
}

// Turns the outcome of a read into one word to compare with the list. A copy means the file was
// read; without one the wording of the problem decides, so changed messages need changes here. An
// unrecognised problem is returned whole, so that a failed comparison prints it.
std::string VerdictOf(const platform::MemoryStore* copy, const std::string& problem) {
  if (copy) return copy->Entries().empty() ? "empty" : "sound";
  if (problem.find("is damaged") != std::string::npos) return "damaged";
  if (problem.find("is not a save store") != std::string::npos) return "not-a-store";
  if (problem.find("of unknown type") != std::string::npos) return "unreadable";
  return "failed: " + problem;
}

// Each save is read in two ways: first as a copy, which must leave the file and its folder as they
// were, then by the game's own open, which may move the file aside. Both must come to the same
// view of it.
TEST(CorpusTest, SaveFiles) {
  const auto verdicts = Verdicts();
  for (const fs::path& file : Inputs("saves", ".db")) {
    std::string name = file.filename().string();
    SCOPED_TRACE(name);
    TempFolder folder("save");
    fs::path path = folder.path() / "save.db";
    // Working on a copy keeps the committed file out of reach of the open below, which may rename
    // or write it.
    fs::copy_file(file, path);
    const std::string original = testsupport::FileBytes(path);

    engine::LogCapture log;
    std::string problem;
    auto copy = platform::SqliteStore::ReadCopy(path.string(), &problem);
    // Check must give the very text ReadCopy gave, which is empty if no problem was reported.
    EXPECT_EQ(platform::SqliteStore::Check(path.string()), problem);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the binary contents of both
    // files.
    EXPECT_TRUE(testsupport::FileBytes(path) == original) << "reading changed the file";
    // Only save.db may be there; SQLite can leave -wal, -shm or -journal files next to a database
    // it opens.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "reading made files beside it";
    std::string verdict = VerdictOf(copy.get(), problem);
    // A save without a line in the list still goes through the other checks.
    if (auto it = verdicts.find(name); it != verdicts.end()) {
      EXPECT_EQ(verdict, it->second);
    }

    // The game's open agrees: it plays on in place what reads, and moves the rest aside.
    {
      auto store = platform::CreateSqliteStore(path.string());
      ASSERT_NE(store, nullptr);
      // "unreadable" is not among these: such a file must stay where it is.
      bool movedAside = verdict == "damaged" || verdict == "not-a-store";
      size_t aside = 0;
      for (const auto& e : fs::directory_iterator(folder.path())) {
        std::string n = e.path().filename().string();
        if (n.find(".damaged-") == std::string::npos) continue;
        // Companion files set aside under the same kind of name are not the save itself, so they
        // are neither counted nor compared with the original bytes.
        bool companion = n.ends_with("-wal") || n.ends_with("-shm") || n.ends_with("-journal");
        if (companion) continue;
        ++aside;
        EXPECT_TRUE(testsupport::FileBytes(e.path()) == original) << "moved aside changed";
      }
      EXPECT_EQ(aside > 0, movedAside);
      if (movedAside) {
        // After a move the game starts over with an empty store.
        EXPECT_TRUE(store->Entries().empty());
      } else if (copy) {
        EXPECT_EQ(store->Entries().size(), copy->Entries().size());
      }
    }
    ExpectShortLines(log);
  }
}

TEST(CorpusTest, RemoteParameterSettings) {
  for (const fs::path& file : Inputs("settings", ".json")) {
    SCOPED_TRACE(file.filename().string());
    engine::LogCapture log;
    std::string problem;
    auto json = engine::ParseJsonText(testsupport::FileBytes(file), &problem);
    if (!json) {
      // Text that is not JSON must come with a reason; there are no settings to build from it, so
      // the loop goes on.
      EXPECT_FALSE(problem.empty());
      continue;
    }
    auto settings = RemoteConfigSettings::FromJson(*json);
    ASSERT_NE(settings, nullptr);
    nlohmann::json written = settings->ToJson();
    // The first reading may drop or tidy what the file held, so the result is compared with its
    // own rereading and not with the input.
    EXPECT_EQ(RemoteConfigSettings::FromJson(written)->ToJson(), written);
    ExpectShortLines(log);
  }
}

TEST(CorpusTest, RemoteValueFiles) {
  for (const fs::path& file : Inputs("remote-values", ".json")) {
    SCOPED_TRACE(file.filename().string());
    engine::LogCapture log;
    platform::ManualClock clock;
    platform::MainThreadQueue queue(&clock);
    auto remote = platform::CreateFileRemoteConfig(queue, file.string());
    bool fetched = false;
    remote->Fetch(0, [&] { fetched = true; });
    // The clock moves only by hand: the answer to the fetch waits in the queue until a second has
    // passed and RunDue runs it, without any real waiting.
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    queue.RunDue();
    // The callback must come whatever the file held; a caller waiting for it would otherwise hang.
    EXPECT_TRUE(fetched);
    remote->Activate();
    // The values themselves are not judged, only that each key can be read and that what is logged
    // stays short.
    for (const std::string& key : remote->Keys()) remote->GetValue(key);
    ExpectShortLines(log);
  }
}

TEST(CorpusTest, RefusedArguments) {
  for (const fs::path& file : Inputs("args", ".txt")) {
    SCOPED_TRACE(file.filename().string());
    std::vector<std::string> args;
    std::istringstream lines(testsupport::FileBytes(file));
    // One argument to a line, with no quoting: blanks stay part of the argument, and an empty line
    // is an empty argument.
    for (std::string arg; std::getline(lines, arg);) args.push_back(arg);
    ASSERT_FALSE(args.empty());
    // Whatever slipped through would find no save and write nothing.
    TempFolder folder("args");
    std::string save = (folder.path() / "save.db").string();
    // The pair goes in right after the first argument, the subcommand: sim --frob becomes sim
    // --save PATH --frob. begin() + 1 needs at least one argument, which the assertion above
    // ensures.
    args.insert(args.begin() + 1, {"--save", save});
    testsupport::CliRun r = testsupport::RunArgs(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    // Exactly one newline, so the refusal is a single finished line even when the argument quoted
    // in it is strange.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_LT(r.err.size(), 200u) << r.err;
    EXPECT_FALSE(fs::exists(save));
  }
}

}  // namespace
