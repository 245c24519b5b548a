/*
 * Exercises loading JSON resources below an assets root, and the depth limit on JSON text. The
 * fixture writes a small resource tree into a temporary directory and points the static root at
 * it. A failed load gives an empty result and one logged error, which the tests read through
 * LogCapture.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using engine::LogCapture;
using engine::Resources;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    root = fs::temp_directory_path() / ("thermae-res-" + std::to_string(::getpid()));
    fs::create_directories(root / "resources/Veltrix/Settings");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    std::ofstream(root / "resources/Veltrix/Settings/VeltrixSettings.json") << R"({"key": 5})";
    std::ofstream(root / "resources/Broken.json") << R"({"key": )";
    Resources::SetAssetsRoot(root.string());
  }
  void TearDown() override {
    // The root is static and outlives the fixture, so it must stop pointing at the directory about
    // to be removed.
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
  // One line for each of the four failed loads above.
  ASSERT_EQ(log.lines().size(), 4u);
  for (auto& l : log.lines()) EXPECT_EQ(l.level, engine::LogLevel::Error);
  EXPECT_TRUE(log.ContainsSubstring("not valid JSON"));
}

// A file nested far deeper than any settings file is refused with one line before anything is
// built from it: writing or freeing such a value would recurse once per level.
TEST_F(ResourcesTest, DeeplyNestedJsonIsRefusedWithOneLine) {
  std::string deep =
      R"({"Parameters": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
  std::ofstream(root / "resources/Deep.json") << deep;
  LogCapture log;
  EXPECT_FALSE(Resources::LoadJson("Deep").has_value());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "Resources: resource 'Deep' nests deeper than 64 levels");
}

TEST(JsonTextTest, DepthCountsBracketsOutsideStringsOnly) {
  std::string problem;
  std::string sixtyFour = std::string(64, '[') + std::string(64, ']');
  EXPECT_TRUE(engine::ParseJsonText(sixtyFour, &problem).has_value()) << problem;
  // The limit is inclusive: 64 levels parse, and the extra pair makes 65.
  EXPECT_FALSE(engine::ParseJsonText("[" + sixtyFour + "]", &problem).has_value());
  EXPECT_EQ(problem, "nests deeper than 64 levels");
  // Brackets in texts, escaped quotes included, are no nesting.
  auto inText = engine::ParseJsonText(R"({"a": "[[[[\"{{{{", "b": [1]})", &problem, 2);
  // With a limit of 2, the object and the array [1] just fit; counting the brackets in the string
  // would exceed it.
  ASSERT_TRUE(inText.has_value()) << problem;
  EXPECT_EQ((*inText)["a"], "[[[[\"{{{{");
  EXPECT_FALSE(engine::ParseJsonText(R"({"a": )", &problem).has_value());
  EXPECT_EQ(problem, "is not valid JSON");
  EXPECT_TRUE(engine::NestsDeeperThan(std::string(100000, '{'), 64)) << "unclosed counts too";
}
