/*
 * Runs the check, repair, export and import of saves through the command line runner and compares
 * the files they leave. Tests write their saves through the SQLite store, which accepts wrong
 * types and odd values, and read them back as lists of strings that can be compared exactly.
 * Changing an existing save has to leave one backup with the earlier values, while a refused or
 * needless change leaves none. The commands open the files by themselves, so a test closes its own
 * store before it runs one.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SaveTools.h"
#include "app/TempFolder.h"
#include "backends/SqliteStore.h"
#include "engine/Log.h"
#include "support/CliRunner.h"
#include "support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

using Entry = platform::KeyValueStore::Entry;
using testsupport::RunArgs;

// Turns entries into strings that are equal only for the same key, type and values. The int, float
// and text fields are all printed whatever the type, so the fields an entry does not use must
// agree too.
std::vector<std::string> Shown(const std::vector<Entry>& entries) {
  std::vector<std::string> out;
  for (const Entry& e : entries) {
    std::ostringstream s;
    s << e.key << "|" << static_cast<int>(e.type) << "|" << e.intValue << "|";
    // NaN is unequal to itself and may print with a sign, so it gets one fixed word. Other floats
    // are written in hexadecimal, which loses no bits: 1.9f becomes 0x1.e66666p+0.
    if (std::isnan(e.floatValue))
      s << "nan";
    else
      s << std::hexfloat << e.floatValue;
    s << "|" << e.textValue;
    out.push_back(s.str());
  }
  return out;
}

// A store that cannot be opened gives an empty list, just as one without entries does, so an empty
// result alone does not prove that the save was read.
std::vector<std::string> EntriesOf(const std::string& path) {
  auto store = platform::CreateSqliteStore(path);
  return store ? Shown(store->Entries()) : std::vector<std::string>{};
}

// The order of the result is unspecified. Tests therefore assert that there is exactly one backup
// before they look at the first element.
std::vector<fs::path> Backups(const std::string& folder) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".backup-") != std::string::npos)
      found.push_back(e.path());
  return found;
}

class SaveToolsTest : public ::testing::Test {
 protected:
  // Takes a plain function pointer, so a lambda passed here cannot capture anything. A failed
  // ASSERT leaves this function but not the calling test, which goes on with the failure recorded.
  void Write(void (*fill)(platform::KeyValueStore&)) {
    auto store = platform::CreateSqliteStore(path);
    ASSERT_NE(store, nullptr);
    fill(*store);
    ASSERT_TRUE(store->Save());
  }
  engine::LogCapture quiet;
  // Must stay declared before path, whose initializer uses it: members are initialized in the
  // order of their declaration.
  app::TempFolder folder{"thermae-save-tools"};
  std::string path = folder.path() + "/save.db";
};

TEST_F(SaveToolsTest, RepairFixesWhatCheckReportsAfterABackup) {
  // There are two kinds of fault here. A text that is no amount falls back to the key's default,
  // while a number stored under the wrong type keeps its value and is converted, as lvl does from
  // 6.0 to 6. The last key is not the game's and has to survive untouched.
  Write([](platform::KeyValueStore& s) {
    s.SetString("money", "not money");
    s.SetFloat("lvl", 6);
    s.SetString("exp", "NaN?");
    s.SetInt("stage2FeePriceCoof", 3);
    s.SetString("playerNote", "mine");
  });
  std::vector<std::string> before = EntriesOf(path);
  auto check = RunArgs({"save", "check", "--save", path});
  ASSERT_EQ(check.status, 1);

  auto r = RunArgs({"save", "check", "--repair", "--save", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("repaired money: \"not money\" (text) -> \"0\" (text), its default"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("repaired lvl: 6 (float) -> 6 (int), converted"), std::string::npos);
  EXPECT_NE(r.out.find("repaired stage2FeePriceCoof: 3 (int) -> 3 (float), converted"),
            std::string::npos);
  EXPECT_EQ(RunArgs({"save", "check", "--save", path}).status, 0);

  // The backup beside the file holds the save as it was, byte for byte in its values.
  std::vector<fs::path> backups = Backups(folder.path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_NE(r.out.find("backup: " + backups[0].string()), std::string::npos);
  // The backup still holds the bad values, as the next comparison shows, so an empty result here
  // speaks for the soundness of the database and not of the game's keys.
  EXPECT_TRUE(platform::SqliteStore::Check(backups[0].string()).empty());
  EXPECT_EQ(EntriesOf(backups[0].string()), before);
  auto repaired = platform::CreateSqliteStore(path);
  EXPECT_EQ(repaired->GetString("playerNote"), "mine");
  EXPECT_EQ(repaired->GetInt("lvl"), 6);
  // Closes the store before the next command opens the same file.
  repaired.reset();

  // A second repair has nothing to do and makes no backup.
  auto again = RunArgs({"save", "check", "--repair", "--save", path});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "nothing to repair: the game-state keys are sound\n");
  EXPECT_EQ(Backups(folder.path()).size(), 1u);
}

TEST_F(SaveToolsTest, RepairLeavesAFileThatIsNoSaveAsItIs) {
  { std::ofstream(path) << "not a database at all"; }
  auto r = RunArgs({"save", "check", "--repair", "--save", path});
  EXPECT_EQ(r.status, 1);
  // One newline means that the failure is told in a single line.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(testsupport::FileBytes(path), "not a database at all");
  EXPECT_TRUE(Backups(folder.path()).empty());
}

TEST_F(SaveToolsTest, ExportAndImportCarryEveryKeyExactly) {
  Write([](platform::KeyValueStore& s) {
    s.SetString("money", "4242.69994676113");
    s.SetInt("lvl", 12);
    s.SetFloat("expCoof", 1.9f);
    // JSON has no number for NaN, the next value is the smallest positive float, about 1.4E-45,
    // and the int after it is -2147483648: values that a careless conversion would lose or round.
    s.SetFloat("oddFloat", std::numeric_limits<float>::quiet_NaN());
    s.SetFloat("tinyFloat", std::numeric_limits<float>::denorm_min());
    s.SetInt("smallest", std::numeric_limits<int>::min());
    // The length counts bytes: the last letter takes two in UTF-8, which makes 22 with the line
    // break and the quotes.
    s.SetString("note", std::string("line\nbreak \"quoted\" \xc3\xa9", 22));
  });
  std::string json = folder.path() + "/save.json";
  auto ex = RunArgs({"save", "export", json, "--save", path});
  ASSERT_EQ(ex.status, 0) << ex.err;
  EXPECT_EQ(ex.out, "exported 7 keys of " + path + " to " + json + "\n");

  // Into another save that holds other keys: afterwards it holds exactly the exported ones.
  std::string other = folder.path() + "/other.db";
  {
    auto s = platform::CreateSqliteStore(other);
    // An import replaces the content and does not merge it: 99 must give way to 12, and leftOver
    // must be gone.
    s->SetInt("lvl", 99);
    s->SetString("leftOver", "gone after the import");
    ASSERT_TRUE(s->Save());
  }
  std::vector<std::string> otherBefore = EntriesOf(other);
  auto im = RunArgs({"save", "import", json, "--save", other});
  ASSERT_EQ(im.status, 0) << im.err;
  EXPECT_EQ(EntriesOf(other), EntriesOf(path));
  std::vector<fs::path> backups = Backups(folder.path());
  // All saves of this test share one folder. Exporting makes no backup, so the one found has to be
  // that of the other save.
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(EntriesOf(backups[0].string()), otherBefore);

  // Into a save that does not exist yet: made, no backup.
  std::string fresh = folder.path() + "/fresh.db";
  ASSERT_EQ(RunArgs({"save", "import", json, "--save", fresh}).status, 0);
  EXPECT_EQ(EntriesOf(fresh), EntriesOf(path));
  EXPECT_EQ(Backups(folder.path()).size(), 1u);
}

TEST_F(SaveToolsTest, ImportChecksEveryKeyFirstAndWritesNothingOnAProblem) {
  Write([](platform::KeyValueStore& s) { s.SetInt("lvl", 3); });
  std::string saveBytes = testsupport::FileBytes(path);
  // One file may have several problems, and all of them are looked for in the same output, so the
  // import must not stop at the first. The numbers sit just past a limit: 4294967296 is 2^32 and
  // would become 0 if cut to 32 bits, and 1e39 exceeds the greatest float. The 100 nested brackets
  // are valid JSON but deeper than the 64 levels allowed.
  struct Case {
    std::string json;
    std::vector<std::string> problems;
  } cases[] = {
      {"{oops", {"it is not JSON"}},
      {std::string(100, '[') + std::string(100, ']'), {"it nests deeper than 64 levels"}},
      {R"({"format": "something else", "version": 1, "keys": {}})",
       {"is not a save exported by thermae save export"}},
      {R"({"format": "thermae save", "version": 2, "keys": {}})",
       {"is of another export version than 1"}},
      {R"({"format": "thermae save", "version": 1})", {"it has no \"keys\""}},
      {R"({"format": "thermae save", "version": 1, "keys": {
         "lvl": {"type": "int", "value": 4},
         "money": {"type": "text", "value": "lots"},
         "exp": {"type": "int", "value": 3},
         "big": {"type": "int", "value": 4294967296},
         "half": {"type": "int", "value": 1.5},
         "f": {"type": "float", "value": 1e39},
         "g": {"type": "float", "value": "much"},
         "t": {"type": "text", "value": 5},
         "u": {"type": "blob", "value": 5},
         "v": {"value": 5},
         "": {"type": "int", "value": 1}}})",
       {"money: \"lots\" is not a finite number", "exp: stored as int, should be text",
        "big: an int beyond 32 bits", "half: an int that is not a whole number",
        "f: a float beyond the float range", "g: a float that is not a number",
        "t: a text that is not a JSON string", "u: the type is not \"int\", \"float\" or \"text\"",
        "v: not an object of \"type\" and \"value\"", ": a key without a name"}},
  };
  std::string json = folder.path() + "/in.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.substr(0, 60));
    { std::ofstream(json) << c.json; }
    auto r = RunArgs({"save", "import", json, "--save", path});
    EXPECT_EQ(r.status, 1);
    for (const std::string& p : c.problems) EXPECT_NE(r.err.find(p), std::string::npos) << r.err;
    // Comparing bytes rather than entries also catches a rewrite that would store the same values
    // again.
    EXPECT_EQ(testsupport::FileBytes(path), saveBytes);
    EXPECT_TRUE(Backups(folder.path()).empty());
  }
  auto missing = RunArgs({"save", "import", folder.path() + "/none.json", "--save", path});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "thermae save import: cannot read '" + folder.path() + "/none.json'\n");
  auto dir = RunArgs({"save", "import", folder.path(), "--save", path});
  EXPECT_EQ(dir.err, "thermae save import: '" + folder.path() + "' is a folder\n");
}

}  // namespace
