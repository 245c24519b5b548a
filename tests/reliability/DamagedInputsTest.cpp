// Damaged inputs, each given to the game as a player would have it: saves cut short at several
// lengths, random bytes, an empty file, a folder, a file that cannot be read, absurd stored values;
// settings records and remote-value files that are malformed, of the wrong types or huge. For
// every one the game says one clear line about it, starts (fresh where it must) and plays, and
// nothing the player had is deleted.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "app/ChildProcess.h"
#include "app/TempFolder.h"
#include "backends/SqliteStore.h"
#include "engine/Log.h"
#include "platform/MemoryStore.h"
#include "reliability/Reliability.h"

namespace fs = std::filesystem;

namespace {

using reliability::FileBytes;
using reliability::Lines;

struct Played {
  int status = -1;
  std::vector<std::string> problems;  // the warning and error lines
};

// Starts the game as the unprivileged user, for a file that must not be readable: root reads
// every file whatever its permissions. The exit status, or -1.
int RunAsNobody(const std::vector<std::string>& args, const std::string& out) {
  // Everything the child needs is made before the fork: after it only system calls.
  std::vector<std::string> all{THERMAE_EXE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd >= 0) {
      ::dup2(fd, STDOUT_FILENO);
      ::dup2(fd, STDERR_FILENO);
    }
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Plays the game in its window (SDL's dummy driver) for a moment.
Played Play(const std::string& folder, const std::vector<std::string>& extra,
            const std::string& assets, bool asNobody = false) {
  std::vector<std::string> args{"play", "--frames", "20"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::string out = folder + "/play.out";
  app::ChildProcess child;
  std::string error;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("THERMAE_ASSETS", assets.c_str(), 1);
  Played p;
  if (asNobody) {
    p.status = RunAsNobody(args, out);
  } else {
    if (!child.Start(THERMAE_EXE, args, out, out, error)) return p;
    p.status = child.Wait();
  }
  for (const std::string& line : Lines(FileBytes(out)))
    if (line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0)
      p.problems.push_back(line);
  return p;
}

// The lines a case brought that a sound start does not bring (a machine without a network says
// so at every start).
std::vector<std::string> New(const Played& p, const Played& baseline) {
  std::vector<std::string> lines;
  for (const std::string& l : p.problems)
    if (std::find(baseline.problems.begin(), baseline.problems.end(), l) == baseline.problems.end())
      lines.push_back(l);
  return lines;
}

// Whether some file in the folder holds exactly these bytes.
bool Kept(const std::string& folder, const std::string& bytes) {
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file() && FileBytes(e.path().string()) == bytes) return true;
  return false;
}

class DamagedInputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(THERMAE_TESTS_DIR "/../assets", assets, fs::copy_options::recursive);
    // A save of a player well into the game: many keys, several pages.
    auto store = platform::CreateSqliteStore(sound);
    ASSERT_NE(store, nullptr);
    store->SetString("money", "123456");
    store->SetInt("lvl", 9);
    store->SetString("playerNote", "mine");
    for (int i = 0; i < 400; ++i)
      store->SetString("history" + std::to_string(i),
                       std::string(40, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(store->Save());
    store->OnQuit();
    store.reset();
    soundBytes = FileBytes(sound);
    ASSERT_GT(soundBytes.size(), 16000u);
  }

  // One case: `make` prepares the input in a fresh folder; `check` looks at what is left.
  void Case(const std::string& name,
            const std::function<std::vector<std::string>(const std::string&)>& make,
            const std::function<void(const std::string&)>& check, bool phone = false,
            bool asNobody = false) {
    SCOPED_TRACE(name);
    std::string dir = folder.path() + "/" + name;
    fs::create_directories(dir);
    if (asNobody) fs::permissions(dir, fs::perms::all);
    std::vector<std::string> args = make(dir);
    if (phone) args.insert(args.end(), {"--platform", "android-sim"});
    Played p = Play(dir, args, caseAssets.empty() ? assets : caseAssets, asNobody);
    EXPECT_EQ(p.status, 0) << "the game did not start and play";
    const Played& base = phone ? phoneBaseline : asNobody ? nobodyBaseline : baseline;
    std::vector<std::string> lines = New(p, base);
    ASSERT_EQ(lines.size(), 1u) << "want one line; got:\n"
                                << [&] {
                                     std::string all;
                                     for (const auto& l : lines) all += l.substr(0, 300) + "\n";
                                     return all;
                                   }();
    EXPECT_LT(lines[0].size(), 400u) << lines[0].substr(0, 400);
    check(dir);
    ++cases;
    caseAssets.clear();
  }

  // A copy of the assets with one settings record replaced.
  void Settings(const std::string& name, const std::string& record, const std::string& text) {
    caseAssets = folder.path() + "/assets-" + name;
    fs::copy(assets, caseAssets, fs::copy_options::recursive);
    std::ofstream(caseAssets + "/resources/Veltrix/Settings/" + record + ".json",
                  std::ios::binary | std::ios::trunc)
        << text;
  }

  app::TempFolder folder{"thermae-damaged"};
  std::string assets = folder.path() + "/assets";
  std::string caseAssets;
  std::string sound = folder.path() + "/sound.db";
  std::string soundBytes;
  Played baseline, phoneBaseline, nobodyBaseline;
  int cases = 0;
};

TEST_F(DamagedInputsTest, EveryDamagedInputIsOneLineAndTheGameStartsWithNothingDeleted) {
  {
    std::string dir = folder.path() + "/baseline";
    fs::create_directories(dir);
    baseline = Play(dir, {"--save", dir + "/save.db"}, assets);
    ASSERT_EQ(baseline.status, 0);
    phoneBaseline = Play(dir, {"--save", dir + "/phone.db", "--platform", "android-sim"}, assets);
    ASSERT_EQ(phoneBaseline.status, 0);
  }
  auto saveArgs = [](const std::string& dir) {
    return std::vector<std::string>{"--save", dir + "/save.db"};
  };
  // The damaged file is kept, byte for byte (moved aside), and a fresh save plays in its place.
  auto keptAndFresh = [&](const std::string& bytes) {
    return [bytes](const std::string& dir) {
      EXPECT_TRUE(Kept(dir, bytes)) << "the damaged save is gone";
      EXPECT_EQ(platform::SqliteStore::Check(dir + "/save.db"), "");
    };
  };

  // Saves cut short: in the header, in the first pages, in the middle, a page short.
  for (size_t length :
       {size_t{100}, size_t{1500}, size_t{4196}, soundBytes.size() / 2, soundBytes.size() - 1024}) {
    std::string bytes = soundBytes.substr(0, length);
    Case(
        "cut-" + std::to_string(length),
        [&](const std::string& dir) {
          std::ofstream(dir + "/save.db", std::ios::binary) << bytes;
          return saveArgs(dir);
        },
        keptAndFresh(bytes));
  }
  // A file one byte short still holds every page the store uses: it plays on, with nothing lost.
  {
    std::string dir = folder.path() + "/cut-one-byte";
    fs::create_directories(dir);
    std::ofstream(dir + "/save.db", std::ios::binary)
        << soundBytes.substr(0, soundBytes.size() - 1);
    Played p = Play(dir, saveArgs(dir), assets);
    EXPECT_EQ(p.status, 0);
    if (New(p, baseline).empty()) {
      auto copy = platform::SqliteStore::ReadCopy(dir + "/save.db");
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->GetString("history399").size(), 40u);
    } else {
      EXPECT_EQ(New(p, baseline).size(), 1u);
      EXPECT_TRUE(Kept(dir, soundBytes.substr(0, soundBytes.size() - 1)));
    }
    ++cases;
  }
  std::mt19937 random(7);
  std::string noise(5000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  Case(
      "random-bytes",
      [&](const std::string& dir) {
        std::ofstream(dir + "/save.db", std::ios::binary) << noise;
        return saveArgs(dir);
      },
      keptAndFresh(noise));
  Case(
      "folder",
      [&](const std::string& dir) {
        fs::create_directories(dir + "/save.db/inside");
        std::ofstream(dir + "/save.db/inside/keep.txt") << "kept";
        return saveArgs(dir);
      },
      [](const std::string& dir) {
        EXPECT_EQ(FileBytes(dir + "/save.db/inside/keep.txt"), "kept");
      });
  {
    // Root reads any file: as root the game is started as the unprivileged user.
    bool asNobody = ::geteuid() == 0;
    if (asNobody) {
      fs::permissions(folder.path(),
                      fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
      std::string dir = folder.path() + "/baseline-nobody";
      fs::create_directories(dir);
      fs::permissions(dir, fs::perms::all);
      nobodyBaseline = Play(dir, {"--save", dir + "/save.db"}, assets, true);
      ASSERT_EQ(nobodyBaseline.status, 0) << "the unprivileged user cannot start the game here";
    }
    Case(
        "unreadable",
        [&](const std::string& dir) {
          fs::copy_file(sound, dir + "/save.db");
          fs::permissions(dir + "/save.db", fs::perms::none);
          return saveArgs(dir);
        },
        [&](const std::string& dir) {
          fs::permissions(dir + "/save.db", fs::perms::owner_read | fs::perms::owner_write);
          EXPECT_EQ(FileBytes(dir + "/save.db"), soundBytes);
        },
        false, asNobody);
  }
  // An empty file is a new player's save: no problem to report, the game plays into it.
  {
    std::string dir = folder.path() + "/empty";
    fs::create_directories(dir);
    std::ofstream(dir + "/save.db");
    Played p = Play(dir, saveArgs(dir), assets);
    EXPECT_EQ(p.status, 0);
    EXPECT_TRUE(New(p, baseline).empty()) << New(p, baseline).front();
    EXPECT_EQ(platform::SqliteStore::Check(dir + "/save.db"), "");
    ++cases;
  }
  // Absurd values in a sound save: each read as its default with one line; the rest stays.
  struct Absurd {
    const char* name;
    void (*write)(platform::KeyValueStore&);
  } absurd[] = {
      {"money-beyond-double", [](platform::KeyValueStore& s) { s.SetString("money", "1e999"); }},
      {"money-words", [](platform::KeyValueStore& s) { s.SetString("money", "lots of it"); }},
      {"level-as-text", [](platform::KeyValueStore& s) { s.SetString("lvl", "9"); }},
      {"places-past-the-floor",
       [](platform::KeyValueStore& s) { s.SetInt("stage0PlacesOpened", 9999); }},
      {"target-zero", [](platform::KeyValueStore& s) { s.SetString("expToLvl", "0"); }},
  };
  for (const Absurd& a : absurd)
    Case(
        a.name,
        [&](const std::string& dir) {
          fs::copy_file(sound, dir + "/save.db");
          auto s = platform::CreateSqliteStore(dir + "/save.db");
          a.write(*s);
          s->Save();
          s->OnQuit();
          return saveArgs(dir);
        },
        [](const std::string& dir) {
          auto copy = platform::SqliteStore::ReadCopy(dir + "/save.db");
          ASSERT_NE(copy, nullptr);
          EXPECT_EQ(copy->GetString("playerNote"), "mine");
          EXPECT_EQ(copy->GetString("history399").size(), 40u);
        });

  // The SDK's settings records: malformed, of the wrong types, huge.
  std::string veltrix = FileBytes(assets + "/resources/Veltrix/Settings/VeltrixSettings.json");
  std::string remote = FileBytes(assets + "/resources/Veltrix/Settings/RemoteConfigSettings.json");
  nlohmann::json wrongField = nlohmann::json::parse(veltrix);
  wrongField["GameName"] = 12345;
  nlohmann::json wrongVersion = nlohmann::json::parse(remote);
  wrongVersion["_settingVXVersion"] = 5;
  std::string huge = "{\"GameName\": \"" + std::string(2 << 20, 'x') + "\"}";
  struct SettingsCase {
    const char* name;
    const char* record;
    std::string text;
  } settings[] = {
      {"settings-cut", "VeltrixSettings", veltrix.substr(0, veltrix.size() / 2)},
      {"settings-array", "VeltrixSettings", "[1, 2, 3]"},
      {"settings-wrong-type", "VeltrixSettings", wrongField.dump()},
      {"settings-huge", "VeltrixSettings", huge},
      {"remote-settings-cut", "RemoteConfigSettings", remote.substr(0, 40)},
      {"remote-settings-wrong-type", "RemoteConfigSettings", wrongVersion.dump()},
      {"remote-settings-huge", "RemoteConfigSettings", huge},
  };
  for (const SettingsCase& c : settings)
    Case(
        c.name,
        [&](const std::string& dir) {
          Settings(c.name, c.record, c.text);
          fs::copy_file(sound, dir + "/save.db");
          return saveArgs(dir);
        },
        [&](const std::string& dir) {
          auto copy = platform::SqliteStore::ReadCopy(dir + "/save.db");
          ASSERT_NE(copy, nullptr);
          EXPECT_EQ(copy->GetString("playerNote"), "mine");
        });

  // A simulated phone's remote values: malformed, not an object, a value of the wrong type, huge.
  struct RemoteCase {
    const char* name;
    std::string text;
  } remotes[] = {
      {"remote-values-cut", "{\"startDailyLevel\": 3"},
      {"remote-values-array", "[1, 2]"},
      {"remote-values-wrong-type", "{\"startDailyLevel\": [3]}"},
      {"remote-values-huge", "{\"x\": \"" + std::string(2 << 20, 'y') + "\"}"},
  };
  for (const RemoteCase& c : remotes)
    Case(
        c.name,
        [&](const std::string& dir) {
          std::ofstream(dir + "/remote.json", std::ios::binary) << c.text;
          return std::vector<std::string>{"--save", dir + "/save.db", "--remote-config",
                                          dir + "/remote.json"};
        },
        [&](const std::string& dir) { EXPECT_EQ(FileBytes(dir + "/remote.json"), c.text); }, true);

  std::cout
      << "reliability: damaged inputs " << cases
      << " cases: each said in one line, every game started, nothing the player had deleted\n";
}

}  // namespace
