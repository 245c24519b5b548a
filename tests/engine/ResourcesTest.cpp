#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"

using engine::LogCapture;
using engine::Resources;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("thermae-res-" + std::to_string(::getpid()));
    fs::create_directories(root / "resources/Veltrix/Settings");
    std::ofstream(root / "resources/Veltrix/Settings/VeltrixSettings.json") << R"({"key": 5})";
    std::ofstream(root / "resources/Broken.json") << R"({"key": )";
    Resources::SetAssetsRoot(root.string());
  }
  void TearDown() override {
    Resources::SetAssetsRoot("");
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(ResourcesTest, LoadsByResourcePath) {
  auto j = Resources::LoadJson("Veltrix/Settings/VeltrixSettings");
  ASSERT_TRUE(j.has_value());
  EXPECT_EQ((*j)["key"], 5);
}

TEST_F(ResourcesTest, MissingMalformedAndEscapingPathsAreLoggedEmptyResults) {
  LogCapture log;
  EXPECT_FALSE(Resources::LoadJson("Nope/Missing").has_value());
  EXPECT_FALSE(Resources::LoadJson("Broken").has_value());
  EXPECT_FALSE(Resources::LoadJson("../outside").has_value());
  EXPECT_FALSE(Resources::LoadJson("/etc/passwd").has_value());
  ASSERT_EQ(log.lines().size(), 4u);
  for (auto& l : log.lines()) EXPECT_EQ(l.level, engine::LogLevel::Error);
  EXPECT_TRUE(log.ContainsSubstring("not valid JSON"));
}
