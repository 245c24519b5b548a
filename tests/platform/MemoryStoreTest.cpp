#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/MemoryStore.h"

using namespace platform;
using engine::LogCapture;
using engine::LogLevel;

// The contract the memory store shares with the save file is tested for both in
// SqliteStoreTest.cpp; here is what only the stand-in does.

TEST(MemoryStoreTest, SaveCountsEveryCall) {
  MemoryStore store;
  EXPECT_EQ(store.saveCount(), 0);
  EXPECT_TRUE(store.Save());  // nothing pending still counts: callers are tested for calling it
  store.SetString("money", "20");
  store.SetString("exp", "1");
  EXPECT_TRUE(store.Save());
  store.OnPause();
  store.OnQuit();
  EXPECT_EQ(store.saveCount(), 4);
}

TEST(MemoryStoreTest, FailingSavesKeepWritesPendingAndSayItOnce) {
  MemoryStore store;
  store.SetString("money", "100");
  ASSERT_TRUE(store.Save());
  store.SetString("money", "120");
  store.SetInt("lvl", 2);

  LogCapture log;
  store.SetFailSaves(true);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  ASSERT_EQ(log.lines().size(), 1u) << "one line for a run of failures";
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.lines()[0].text.find("2 writes kept"), std::string::npos) << log.lines()[0].text;
  EXPECT_TRUE(store.HasPendingWrites());
  EXPECT_EQ(store.GetString("money"), "120");
  ASSERT_EQ(store.SavedEntries().size(), 1u);
  EXPECT_EQ(store.SavedEntries()[0].textValue, "100");

  store.SetFailSaves(false);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(log.ContainsSubstring("works again"));
  EXPECT_FALSE(store.HasPendingWrites());
  auto saved = store.SavedEntries();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].key, "lvl");
  EXPECT_EQ(saved[1].textValue, "120");
  EXPECT_EQ(store.saveCount(), 4);
}

TEST(MemoryStoreTest, DiscardPendingReturnsToTheLastSave) {
  MemoryStore store;
  store.SetInt("lvl", 3);
  store.SetString("money", "50");
  ASSERT_TRUE(store.Save());
  store.SetString("lvl", "three");  // another type
  store.SetString("money", "70");
  store.SetFloat("spaTipsPercent", 15);

  auto pending = store.PendingEntries();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].key, "lvl");
  EXPECT_EQ(pending[0].type, KeyValueStore::Type::Text);
  EXPECT_EQ(pending[2].key, "spaTipsPercent");

  store.DiscardPending();
  EXPECT_FALSE(store.HasPendingWrites());
  EXPECT_EQ(store.GetInt("lvl"), 3);
  EXPECT_EQ(store.GetString("money"), "50");
  EXPECT_FALSE(store.HasKey("spaTipsPercent"));
  EXPECT_EQ(store.Entries().size(), 2u);
}

// Whatever order keys are written in, the current values list sorted by key (what a save writes
// and what a dump shows), and every key reads back its own value.
TEST(MemoryStoreTest, EntriesListInKeyOrderWhateverTheWriteOrder) {
  MemoryStore store;
  const char* keys[] = {"stage3", "FreeSpin", "lvl", "stage10", "a", "Stage3", "stage1", "", "z z"};
  int n = 0;
  for (const char* k : keys) store.SetInt(k, n++);
  store.SetString("lvl", "again");  // rewritten: still one entry
  std::vector<std::string> listed;
  for (const auto& e : store.Entries()) listed.push_back(e.key);
  std::vector<std::string> expected(std::begin(keys), std::end(keys));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  n = 0;
  for (const char* k : keys) {
    if (std::string_view(k) == "lvl")
      EXPECT_EQ(store.GetString(k), "again");
    else
      EXPECT_EQ(store.GetInt(k, -1), n);
    ++n;
  }
  EXPECT_FALSE(store.HasKey("stage"));
  EXPECT_FALSE(store.HasKey("stage100"));
}
