#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/ChildProcess.h"
#include "app/TempFolder.h"
#include "support/FileBytes.h"

namespace {

// A child's output and errors sent to one file both arrive, in the order written: each stream
// opening the file for itself would write over the other.
TEST(ChildProcessTest, OutputAndErrorsIntoOneFileKeepBoth) {
  app::TempFolder folder("thermae-child");
  std::string file = folder.path() + "/both.txt";
  app::ChildProcess child;
  std::string error;
  ASSERT_TRUE(
      child.Start("/bin/sh", {"-c", "echo first; echo second >&2; echo third"}, file, file, error))
      << error;
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_EQ(testsupport::FileBytes(file), "first\nsecond\nthird\n");
}

TEST(ChildProcessTest, AProgramThatCannotStartIsOneLineAndNoWait) {
  app::ChildProcess child;
  std::string error;
  EXPECT_FALSE(child.Start("/no/such/program", {}, "", "", error));
  EXPECT_NE(error.find("/no/such/program"), std::string::npos) << error;
  EXPECT_EQ(child.Wait(), -1);
}

}  // namespace
