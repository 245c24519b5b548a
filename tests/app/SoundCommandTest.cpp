/*
 * Checks the command that lists the game's sounds and writes one as a WAV file, measuring its
 * output against the sound catalogue. The file's size is worked out from the length of the sound,
 * and sox, where installed, confirms the format independently.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "sound/SoundBook.h"
#include "support/CliRunner.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CliRun;
using testsupport::RunArgs;

// Must be called from a running test, since current_test_info() is null outside one. The test's
// name keeps the folders apart. Callers remove the folder themselves; one left by a failed ASSERT
// is cleared when the same name comes up again.
fs::path TempDir() {
  fs::path dir =
      fs::temp_directory_path() /
      ("thermae-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Collects standard output alone, so a command that should show its errors needs 2>&1. The exit
// status is dropped, and a pipe that cannot be opened gives an empty string.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

TEST(SoundCommand, ListsEverySoundOnALineOfItsOwn) {
  CliRun r = RunArgs({"sound", "--list"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.err.empty());
  size_t lines = 0;
  for (char c : r.out) lines += c == '\n';
  EXPECT_EQ(lines, sound::Catalogue().size());
  // The space after the name keeps a sound from being found merely as the beginning of a longer
  // name.
  for (const sound::SoundInfo& info : sound::Catalogue())
    EXPECT_NE(r.out.find(std::string(info.name) + " "), std::string::npos) << info.name;
}

// The file a designer listens to: a WAV of the sound's length, which sox reads as 16-bit mono at
// 44.1 kHz.
TEST(SoundCommand, WritesAValidWavOfTheSound) {
  fs::path dir = TempDir();
  fs::path wav = dir / "coin.wav";
  CliRun r = RunArgs({"sound", "coin", "--out", wav.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "thermae sound: wrote coin (0.55 s) to " + wav.string() + "\n");
  ASSERT_TRUE(fs::exists(wav));
  const size_t samples =
      static_cast<size_t>(sound::SamplesFor(sound::Info(sound::SoundId::Coin).seconds));
  // A WAV header of 44 bytes is followed by two bytes per sample: 0.55 s at 44100 Hz is about
  // 24255 samples, or 48554 bytes in all.
  EXPECT_EQ(fs::file_size(wav), 44 + 2 * samples);
  EXPECT_FALSE(fs::exists(dir / "coin.wav.part"));

  if (std::system("command -v sox >/dev/null 2>&1") != 0) {
    // GTEST_SKIP returns from the test, so the folder has to be removed before it.
    fs::remove_all(dir);
    GTEST_SKIP() << "sox is not installed (scripts/install-deps installs it): the WAV was checked "
                    "by its size only";
  }
  std::string info = Output("sox --info '" + wav.string() + "' 2>&1");
  EXPECT_NE(info.find("Channels       : 1"), std::string::npos) << info;
  EXPECT_NE(info.find("Sample Rate    : 44100"), std::string::npos) << info;
  EXPECT_NE(info.find("Precision      : 16-bit"), std::string::npos) << info;
  EXPECT_NE(info.find(std::to_string(samples) + " samples"), std::string::npos) << info;
  EXPECT_NE(info.find("Signed Integer PCM"), std::string::npos) << info;
  fs::remove_all(dir);
}

TEST(SoundCommand, AFileThatCannotBeWrittenIsOneLineAndNoLeftovers) {
  fs::path dir = TempDir();
  // The parent folder does not exist, so the file cannot be opened; the command must not create
  // the folder to get its way.
  fs::path wav = dir / "missing" / "tap.wav";
  CliRun r = RunArgs({"sound", "tap", "--out", wav.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "thermae sound: cannot write '" + wav.string() + "'\n");
  EXPECT_FALSE(fs::exists(dir / "missing"));
  fs::remove_all(dir);
}

}  // namespace
