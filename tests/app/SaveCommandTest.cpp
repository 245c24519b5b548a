#include <filesystem>
#include <fstream>
#include <sstream>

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
  out.str("");
  ASSERT_EQ(app::SaveDump(path, out, err), 0);
  auto j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["money"]["type"], "text");
  EXPECT_EQ(j["money"]["value"], "1500");
  EXPECT_EQ(j["lvl"]["value"], 4);
  EXPECT_EQ(j["expCoof"]["type"], "float");
  EXPECT_DOUBLE_EQ(j["expCoof"]["value"].get<double>(), 1.9);
  EXPECT_EQ(j["note"]["value"], "a 'quoted' text");
  out.str("");
  EXPECT_EQ(app::SaveCheck(path, out, err), 0);
}

TEST_F(SaveCommandTest, BadValuesAreRefusedWithStatusTwo) {
  struct Case {
    const char *key, *value, *type, *message;
  } cases[] = {
      {"money", "abc", "", "'abc' is not a valid amount for money"},
      {"expToLvl", "1.5", "", "'1.5' is not a valid amount for expToLvl"},
      {"lvl", "x", "", "'x' is not an int"},
      {"money", "12", "int", "money is text in the game's record, not int"},
      {"custom", "1.2.3", "float", "'1.2.3' is not a float"},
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
