/*
 * Checks that a mapped file shows the exact bytes on disk, that a move hands the mapping over, and
 * that a failed open leaves nothing mapped.
 */
#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "backends/MappedFile.h"

namespace {

using platform::MappedFile;

std::string Write(const std::string& name, const std::string& bytes) {
  std::string path = testing::TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(MappedFile, HoldsTheFilesBytesUntilItGoesAndRefusesWhatIsNotAFileWithBytes) {
  // The length 10 is given because the bytes hold a zero; read as a C string they would stop after
  // the 4 of "font".
  const std::string bytes("font\0data\xff", 10);
  MappedFile a;
  ASSERT_TRUE(a.Open(Write("mapped.bin", bytes)));
  ASSERT_EQ(a.size(), bytes.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.data()), a.size()), bytes);

  // Moved, the mapping goes with it; the one moved from is empty and frees nothing twice.
  MappedFile b = std::move(a);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), b.size()), bytes);

  // The first refusal meets a b that still holds a mapping, so a failed Open must also let go of
  // the old one.
  for (const std::string& bad :
       {Write("empty.bin", ""), testing::TempDir() + "/no-such-file", testing::TempDir()}) {
    EXPECT_FALSE(b.Open(bad)) << bad;
    EXPECT_TRUE(b.empty()) << bad;
    EXPECT_EQ(b.data(), nullptr) << bad;
  }
}

}  // namespace
