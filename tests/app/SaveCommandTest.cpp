/*
 * Exercises the commands that set, dump and check a save by calling their functions directly, then
 * runs the simulator and the screenshot command on files of the same kind. A test builds its save
 * with Set or, for values that Set refuses, by writing through the SQLite store, and then judges
 * the command by its status, its text and the files on disk. Status 1 stands for a file that is
 * absent or has problems, 2 for refused input. Both streams last for the whole test and gather
 * text, so they are emptied before an output is parsed or compared as a whole.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/SaveCommand.h"
#include "app/Sim.h"
#include "backends/SqliteStore.h"
#include "engine/Log.h"
#include "support/CliRunner.h"
#include "support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

// SetUp makes the folder but not the save: path names a file that does not exist until a test
// creates it, which the tests for a missing file and for refused values depend on.
class SaveCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders. Tests
    // within one process share the name and so must run one after another.
    dir = fs::temp_directory_path() / ("thermae-save-cmd-" + std::to_string(::getpid()));
    // A run killed before TearDown can leave its folder behind, and process ids are reused. An old
    // save.db would break the tests that expect no file.
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "save.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  // Returns the status of SaveSet on the fixture's file. Both streams are emptied first, so
  // afterwards they hold the output of this call alone. With an empty type the key decides: "1.9"
  // for expCoof is stored as a float, "1500" for money as text.
  int Set(const std::string& key, const std::string& value, const std::string& type = "") {
    out.str("");
    err.str("");
    return app::SaveSet(path, key, value, type, out, err);
  }
  engine::LogCapture quiet;
  fs::path dir;
  std::string path;
  std::ostringstream out, err;
};

TEST_F(SaveCommandTest, SetThenDumpShowsTypesAndValues) {
  ASSERT_EQ(Set("money", "1500"), 0);
  ASSERT_EQ(Set("lvl", "4"), 0);
  ASSERT_EQ(Set("expCoof", "1.9"), 0);
  // Single quotes would end an SQL string literal, so this value comes back whole only if it is
  // handled as data and not pasted into a statement.
  ASSERT_EQ(Set("note", "a 'quoted' text"), 0);
  ASSERT_EQ(Set("houseMoney0", "250"), 0);
  // The parser throws on text before or after the JSON document, so anything the last Set printed
  // has to go first.
  out.str("");
  ASSERT_EQ(app::SaveDump(path, out, err), 0);
  auto j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["money"]["type"], "text");
  EXPECT_EQ(j["money"]["value"], "1500");
  EXPECT_EQ(j["lvl"]["value"], 4);
  EXPECT_EQ(j["expCoof"]["type"], "float");
  // The float nearest to 1.9 is about 1.899999976. Widened to double and printed in full it would
  // fail here, as the comparison allows 4 units in the last place of a double; the dump has to
  // write the short form 1.9.
  EXPECT_DOUBLE_EQ(j["expCoof"]["value"].get<double>(), 1.9);
  EXPECT_EQ(j["note"]["value"], "a 'quoted' text");
  EXPECT_EQ(j["houseMoney0"]["type"], "text") << "a bank is an amount text";
  out.str("");
  EXPECT_EQ(app::SaveCheck(path, out, err), 0);
}

TEST_F(SaveCommandTest, BadValuesAreRefusedWithStatusTwo) {
  // The value is 10^39 - 1, while the greatest finite float is about 3.4028235E+38. It is a named
  // string because the table below holds bare pointers: c_str() stays valid only while nines
  // lives.
  const std::string nines(39, '9');  // 1E+39: beyond single precision
  // An empty type leaves the choice to the key. The message is a fragment to be found in the error
  // text, so an entry may stop in the middle of a sentence.
  struct Case {
    const char *key, *value, *type, *message;
  } cases[] = {
      {"money", "abc", "", "'abc' is not a valid amount for money"},
      {"expToLvl", "1.5", "", "'1.5' is not a valid amount for expToLvl"},
      {"lvl", "x", "", "'x' is not an int"},
      {"money", "12", "int", "money is text in the game's record, not int"},
      {"custom", "1.2.3", "float", "'1.2.3' is not a float"},
      {"money", "Infinity", "", "'Infinity' is not a valid amount for money (it is not a finite"},
      {"money", "1e400", "", "'1e400' is not a valid amount for money"},
      {"exp", "NaN", "", "'NaN' is not a valid amount for exp"},
      {"expToLvl", nines.c_str(), "", "is out of range (1 to 3.402823E+38)"},
      {"expToLvl", "0", "", "'0' is not a valid amount for expToLvl (it is out of range"},
      {"houseMoney1", "Infinity", "", "'Infinity' is not a valid amount for houseMoney1"},
      {"houseMoney0", "5", "int", "houseMoney0 is an amount text, not int"},
      // Values the game never writes.
      {"exp", "-5", "", "exp: '-5' is negative; the game never writes that"},
      {"money", "-0.5", "", "money: '-0.5' is negative"},
      {"houseMoney1", "-20", "", "houseMoney1: '-20' is negative"},
      {"lvl", "0", "", "lvl: '0' is below 1"},
      {"fee3UpgradeLvl", "-2", "", "fee3UpgradeLvl: '-2' is below 1"},
      {"stage2PlacesOpened", "-1", "", "stage2PlacesOpened: '-1' is negative"},
      {"expCoof", "nan", "", "expCoof: 'nan' is not a finite number"},
  };
  for (const Case& c : cases) {
    // Set empties err on each round, so a message left by an earlier case cannot satisfy a later
    // one.
    EXPECT_EQ(Set(c.key, c.value, c.type), 2) << c.key;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
  EXPECT_FALSE(fs::exists(path));  // nothing was written
}

TEST_F(SaveCommandTest, CheckNamesEachProblemAndLeavesBadFilesAlone) {
  out.str("");
  EXPECT_EQ(app::SaveCheck(path, out, err), 1);  // no file yet
  EXPECT_NE(err.str().find("no save file"), std::string::npos);

  {
    // Written through the store because SaveSet refuses such values. The block ends the store's
    // life before SaveCheck opens the same file.
    auto store = platform::CreateSqliteStore(path);
    store->SetString("money", "100");
    store->SetString("lvl", "two");  // the wrong type, as a hand-edited file might hold
    ASSERT_TRUE(store->Save());
  }
  err.str("");
  EXPECT_EQ(app::SaveCheck(path, out, err), 1);
  // The whole text is compared, so the valid money entry must not produce a line. That is why err
  // was emptied after the message about the missing file.
  EXPECT_EQ(err.str(), "thermae save check: lvl: stored as text, should be int\n");

  // Values the game never writes, as a hand edit or another tool might leave them.
  {
    // This opens the file of the first block again: money "100" is still in it, and lvl changes
    // from a text to an int.
    auto store = platform::CreateSqliteStore(path);
    store->SetInt("lvl", 0);
    store->SetString("exp", "-5");
    store->SetFloat("expCoof", std::numeric_limits<float>::infinity());
    store->SetInt("stage1Capacity", -3);
    store->SetString("houseMoney0", "-40");
    store->SetInt("custom", -3);  // not the game's: not its business
    ASSERT_TRUE(store->Save());
  }
  err.str("");
  EXPECT_EQ(app::SaveCheck(path, out, err), 1);
  // The lines come sorted by key, not in the order the values were set. As the text must match in
  // full, it also shows that money and custom are not reported.
  EXPECT_EQ(err.str(),
            "thermae save check: exp: \"-5\" is negative\n"
            "thermae save check: expCoof: Infinity is not a finite number\n"
            "thermae save check: houseMoney0: \"-40\" is negative\n"
            "thermae save check: lvl: 0 is below 1\n"
            "thermae save check: stage1Capacity: -3 is negative\n");

  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before SaveDump reads it.
  std::ofstream(dir / "garbage.db") << "not a database at all";
  err.str("");
  EXPECT_EQ(app::SaveDump((dir / "garbage.db").string(), out, err), 1);
  EXPECT_NE(err.str().find("is not a save store"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "garbage.db"));  // not moved aside by a read
}

// Sorted because directory_iterator gives no particular order. Comparing the result with a single
// name catches any journal, backup or temporary file left beside the save.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Checking and dumping read: an empty file stays empty, a read-only damaged one is reported as it
// is, and nothing appears beside either.
TEST_F(SaveCommandTest, CheckAndDumpWriteNothing) {
  // Leaves a file of zero bytes, which SQLite takes for an empty database; it would gain a header
  // as soon as something was written to it.
  std::ofstream(path).close();
  EXPECT_EQ(app::SaveCheck(path, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("ok: 0 keys"), std::string::npos);
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(app::SaveDump(path, out, err), 0);
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"save.db"});

  ASSERT_EQ(Set("money", "100"), 0);
  ASSERT_EQ(Set("lvl", "3"), 0);
  std::string sound = testsupport::FileBytes(path);
  EXPECT_EQ(app::SaveCheck(path, out, err), 0) << err.str();
  EXPECT_EQ(app::SaveDump(path, out, err), 0);
  // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
  EXPECT_TRUE(testsupport::FileBytes(path) == sound);
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"save.db"});

  std::string damaged = sound;
  // Sixteen bytes are overwritten from offset 1024 on, while the SQLite header at the start stays
  // whole. The file still passes for a database, unlike garbage.db above, and the damage shows
  // when its content is read. The save must be at least 1040 bytes long for this.
  std::fill(damaged.begin() + 1024, damaged.begin() + 1040, '\xff');  // the table's page
  std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
  // Without write permission an ordinary user's attempt to mend the file in place would fail.
  // Permissions do not stop root, so the byte comparison below is still needed. TearDown can
  // delete the file because that takes write permission on the folder.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  err.str("");
  EXPECT_EQ(app::SaveCheck(path, out, err), 1);
  EXPECT_NE(err.str().find("is damaged"), std::string::npos) << err.str();
  EXPECT_TRUE(testsupport::FileBytes(path) == damaged);
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"save.db"});
}

TEST_F(SaveCommandTest, CheckNamesInfiniteAmountsAndImpossiblePlaceCounts) {
  {
    // Amounts are stored as text, so the store accepts "Infinity" and the 39 nines as they are,
    // and SaveCheck has to read the number out of the text. The count of 8 for floor 1 is a valid
    // one and must not appear in the report.
    auto store = platform::CreateSqliteStore(path);
    store->SetString("money", "Infinity");
    store->SetString("expToLvl", std::string(39, '9'));
    store->SetInt("stage0PlacesOpened", 2147483647);
    store->SetInt("stage1PlacesCanBeOpened", 8);
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(app::SaveCheck(path, out, err), 1);
  EXPECT_EQ(err.str(),
            "thermae save check: expToLvl: \"" + std::string(39, '9') +
                "\" is out of range (1 to 3.402823E+38)\n"
                "thermae save check: money: \"Infinity\" is not a finite number\n"
                "thermae save check: stage0PlacesOpened: 2147483647 is out of range (floor 0 "
                "has 6 places)\n");
}

}  // namespace

// The fixture's unnamed namespace is closed above, but its names stay visible to the end of this
// source file.
TEST_F(SaveCommandTest, SimStartsFromACopyOfASaveAndNeverWritesIt) {
  ASSERT_EQ(Set("lvl", "9"), 0);
  ASSERT_EQ(Set("money", "5000"), 0);
  app::SimOptions options(2.0);
  options.savePath = path;
  // With a row for every second the first row shows an early state, so its level 9 has to come
  // from the save.
  options.reportEverySeconds = 1;
  std::ostringstream simOut, simErr;
  app::SimResult r = app::RunSim(options, simOut, simErr);
  ASSERT_TRUE(r.saveRead) << simErr.str();
  ASSERT_FALSE(r.rows.empty());
  EXPECT_EQ(r.rows.front().level, 9);
  out.str("");
  ASSERT_EQ(app::SaveDump(path, out, err), 0);
  // The two keys are lvl and money as set above. A third would mean that the run had stored its
  // own state in the file it started from.
  EXPECT_EQ(nlohmann::json::parse(out.str()).size(), 2u);  // the file holds what it held

  options.savePath = (dir / "missing.db").string();
  simErr.str("");
  r = app::RunSim(options, simOut, simErr);
  EXPECT_FALSE(r.saveRead);
  EXPECT_NE(simErr.str().find("thermae sim: --save: no save file"), std::string::npos);
}

// A designer's save: the final state of a run becomes a new save file that plays on from there.
TEST_F(SaveCommandTest, SimAndShotWriteTheirFinalStateAsANewSave) {
  const std::string late = (dir / "late.db").string();
  app::SimOptions options(120.0);
  options.bot = "tapper";
  // The interval equals the length of the run, so there is one row and it shows the final state,
  // which can be compared with the written save.
  options.reportEverySeconds = 120;
  options.saveToPath = late;
  std::ostringstream simOut, simErr;
  app::SimResult r = app::RunSim(options, simOut, simErr);
  ASSERT_TRUE(r.saveWritten) << simErr.str();
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_GT(r.rows[0].level, 1);
  EXPECT_NE(simOut.str().find("thermae sim: wrote the save " + late), std::string::npos);
  out.str("");
  ASSERT_EQ(app::SaveCheck(late, out, err), 0) << err.str();
  {
    auto store = platform::CreateSqliteStore(late);
    EXPECT_EQ(store->GetInt("lvl"), r.rows[0].level);
    EXPECT_EQ(store->GetString("money"), r.rows[0].money);
  }
  // SQLite keeps its write-ahead log under this name beside the database. If one were left,
  // late.db copied by itself could lack part of the state.
  EXPECT_FALSE(fs::exists(late + "-wal"));
  for (const auto& entry : fs::directory_iterator(dir))  // no file of the writing left beside it
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos);

  // A game started from it (as `play --save` or `shot --save` would) is that game.
  {
    app::SimOptions again(1.0);
    again.savePath = late;
    // The row is taken after one second of play, so it matches the saved money only as long as
    // nothing is earned or spent in that second.
    again.reportEverySeconds = 1;
    app::SimResult next = app::RunSim(again, simOut, simErr);
    ASSERT_FALSE(next.rows.empty());
    EXPECT_EQ(next.rows[0].level, r.rows[0].level);
    EXPECT_EQ(next.rows[0].money, r.rows[0].money);
  }

  // An existing file is kept unless replacing it is asked for; nothing runs.
  options.seconds = 30;
  // Changed together with the run's length, so that the replacing run below again gives one row
  // with its final state.
  options.reportEverySeconds = 30;
  simErr.str("");
  // saveToPath still names late, which now exists. The refusal has to come before the first frame,
  // or a long run would be played for nothing.
  r = app::RunSim(options, simOut, simErr);
  EXPECT_FALSE(r.saveWritten);
  EXPECT_EQ(r.frames, 0);
  EXPECT_EQ(simErr.str(),
            "thermae sim: --save-to: '" + late + "' exists; give --force to replace it\n");
  options.replaceSave = true;
  r = app::RunSim(options, simOut, simErr);
  EXPECT_TRUE(r.saveWritten);
  ASSERT_EQ(r.rows.size(), 1u);
  // The store is a temporary that closes at the end of the statement, so the screenshot command
  // below finds the file free.
  EXPECT_EQ(platform::CreateSqliteStore(late)->GetString("money"), r.rows[0].money);

  // The screenshot command writes its final state the same way.
  const std::string shotSave = (dir / "shot.db").string();
  const std::string png = (dir / "f.png").string();
  testsupport::CliRun shot = testsupport::RunArgs({"shot", "--after", "1", "--out", png, "--size",
                                                   "45x80", "--save", late, "--save-to", shotSave});
  ASSERT_EQ(shot.status, 0) << shot.err;
  EXPECT_EQ(platform::CreateSqliteStore(shotSave)->GetInt("lvl"),
            platform::CreateSqliteStore(late)->GetInt("lvl"));
  // The target was written by the call before and --force is absent, so this is refused with the
  // simulator's wording under the command's own name.
  shot = testsupport::RunArgs({"shot", "--after", "1", "--out", png, "--save-to", shotSave});
  EXPECT_EQ(shot.status, 2);
  EXPECT_EQ(shot.err,
            "thermae shot: --save-to: '" + shotSave + "' exists; give --force to replace it\n");
}
