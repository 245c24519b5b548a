#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/SaveCommand.h"
#include "app/Sim.h"
#include "backends/SqliteStore.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

class SaveCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("thermae-save-cmd-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "save.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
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
  ASSERT_EQ(Set("note", "a 'quoted' text"), 0);
  ASSERT_EQ(Set("houseMoney0", "250"), 0);
  out.str("");
  ASSERT_EQ(app::SaveDump(path, out, err), 0);
  auto j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["money"]["type"], "text");
  EXPECT_EQ(j["money"]["value"], "1500");
  EXPECT_EQ(j["lvl"]["value"], 4);
  EXPECT_EQ(j["expCoof"]["type"], "float");
  EXPECT_DOUBLE_EQ(j["expCoof"]["value"].get<double>(), 1.9);
  EXPECT_EQ(j["note"]["value"], "a 'quoted' text");
  EXPECT_EQ(j["houseMoney0"]["type"], "text") << "a bank is an amount text";
  out.str("");
  EXPECT_EQ(app::SaveCheck(path, out, err), 0);
}

TEST_F(SaveCommandTest, BadValuesAreRefusedWithStatusTwo) {
  const std::string nines(39, '9');  // 1E+39: beyond single precision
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
  };
  for (const Case& c : cases) {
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
    auto store = platform::CreateSqliteStore(path);
    store->SetString("money", "100");
    store->SetString("lvl", "two");  // the wrong type, as a hand-edited file might hold
    ASSERT_TRUE(store->Save());
  }
  err.str("");
  EXPECT_EQ(app::SaveCheck(path, out, err), 1);
  EXPECT_EQ(err.str(), "thermae save check: lvl: stored as text, should be int\n");

  std::ofstream(dir / "garbage.db") << "not a database at all";
  err.str("");
  EXPECT_EQ(app::SaveDump((dir / "garbage.db").string(), out, err), 1);
  EXPECT_NE(err.str().find("is not a save store"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "garbage.db"));  // not moved aside by a read
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Checking and dumping read: an empty file stays empty, a read-only damaged one is reported as it
// is, and nothing appears beside either.
TEST_F(SaveCommandTest, CheckAndDumpWriteNothing) {
  std::ofstream(path).close();
  EXPECT_EQ(app::SaveCheck(path, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("ok: 0 keys"), std::string::npos);
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(app::SaveDump(path, out, err), 0);
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"save.db"});

  ASSERT_EQ(Set("money", "100"), 0);
  ASSERT_EQ(Set("lvl", "3"), 0);
  std::string sound = Bytes(path);
  EXPECT_EQ(app::SaveCheck(path, out, err), 0) << err.str();
  EXPECT_EQ(app::SaveDump(path, out, err), 0);
  EXPECT_TRUE(Bytes(path) == sound);
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"save.db"});

  std::string damaged = sound;
  std::fill(damaged.begin() + 1024, damaged.begin() + 1040, '\xff');  // the table's page
  std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  err.str("");
  EXPECT_EQ(app::SaveCheck(path, out, err), 1);
  EXPECT_NE(err.str().find("is damaged"), std::string::npos) << err.str();
  EXPECT_TRUE(Bytes(path) == damaged);
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"save.db"});
}

TEST_F(SaveCommandTest, CheckNamesInfiniteAmountsAndImpossiblePlaceCounts) {
  {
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

TEST_F(SaveCommandTest, SimStartsFromACopyOfASaveAndNeverWritesIt) {
  ASSERT_EQ(Set("lvl", "9"), 0);
  ASSERT_EQ(Set("money", "5000"), 0);
  app::SimOptions options(2.0);
  options.savePath = path;
  options.reportEverySeconds = 1;
  std::ostringstream simOut, simErr;
  app::SimResult r = app::RunSim(options, simOut, simErr);
  ASSERT_TRUE(r.saveRead) << simErr.str();
  ASSERT_FALSE(r.rows.empty());
  EXPECT_EQ(r.rows.front().level, 9);
  out.str("");
  ASSERT_EQ(app::SaveDump(path, out, err), 0);
  EXPECT_EQ(nlohmann::json::parse(out.str()).size(), 2u);  // the file holds what it held

  options.savePath = (dir / "missing.db").string();
  simErr.str("");
  r = app::RunSim(options, simOut, simErr);
  EXPECT_FALSE(r.saveRead);
  EXPECT_NE(simErr.str().find("thermae sim: --save: no save file"), std::string::npos);
}
