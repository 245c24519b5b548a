/*
 * Runs the preference calls and the typed cache in front of them against an in-memory store, so
 * that what reaches the store, what is logged and how often it is flushed can be counted.
 * CacheUtil's reads go to the store once per key and type and are answered from memory afterwards,
 * while its writes go straight through. The store in use and the log switch are static, so the
 * fixture sets up the store before a test and resets both after it.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/RunStatics.h"
#include "platform/MemoryStore.h"
#include "state/CacheUtil.h"
#include "state/PrefsStore.h"

namespace {

// Each test plays a run of its own on its own store, as a game world does.
class PrefsStoreTest : public ::testing::Test {
 protected:
  // The run starts before the store is attached, so that a key cached by an earlier test, such as
  // houseMoney0, is read afresh from this test's store.
  void SetUp() override {
    engine::RunStatics::StartRun();
    PrefsStore::Use(store.get());
  }
  // The switch would otherwise stay on and add lines to later tests' logs. The store is detached
  // here because the fixture's members are destroyed after TearDown.
  void TearDown() override {
    PrefsStore::IsShowPrefs = false;
    PrefsStore::Use(nullptr);
  }
  std::unique_ptr<platform::MemoryStore> store = platform::CreateMemoryStore();
};

TEST_F(PrefsStoreTest, ForwardsUnchangedAndLogsOnlyWhenAsked) {
  engine::LogCapture log;
  PrefsStore::SetInt("lvl", 3);
  EXPECT_EQ(PrefsStore::GetInt("lvl", 1), 3);
  EXPECT_EQ(PrefsStore::GetInt("nope"), 0);
  EXPECT_EQ(PrefsStore::GetString("nope"), "");
  EXPECT_EQ(PrefsStore::GetFloat("nope", 2.5f), 2.5f);
  EXPECT_TRUE(log.lines().empty());

  // The lines show the call as it was made, not its result: lvl holds 3, yet the line reads
  // (lvl,1), and a call without a default is logged without one.
  PrefsStore::IsShowPrefs = true;
  PrefsStore::GetInt("lvl", 1);
  PrefsStore::GetInt("lvl");
  PrefsStore::SetFloat("f", 1.5f);
  PrefsStore::SetString("money", "10");
  PrefsStore::GetString("money", "0");
  PrefsStore::GetString("money");
  PrefsStore::GetFloat("f", 0.1f);
  PrefsStore::HasKey("f");
  PrefsStore::SetInt("i", -4);
  PrefsStore::Save();
  EXPECT_EQ(log.texts(), (std::vector<std::string>{
                             "<color=red>PP.GetInt(lvl,1)</color>",
                             "<color=red>PP.GetInt(lvl)</color>",
                             "<color=red>PP.SetFloat(f,1.5)</color>",
                             "<color=red>PP.SetString(money,10)</color>",
                             "<color=red>PP.GetString(money,0)</color>",
                             "<color=red>PP.GetString(money)</color>",
                             "<color=red>PP.GetFloat(f,0.1)</color>",
                             "<color=red>PP.HasKey(f)</color>",
                             "<color=red>PP.SetInt(i,-4)</color>",
                             "<color=red>PP.Save()</color>",
                         }));
  // The three setters above did not flush; the one count is the explicit Save.
  EXPECT_EQ(store->saveCount(), 1);
}

TEST_F(PrefsStoreTest, CacheReadsTheStoreOnceAndWritesThroughWithoutFlushing) {
  EXPECT_EQ(CacheUtil::Get("freeSpinsCount", 1), 1);
  EXPECT_FALSE(store->HasKey("freeSpinsCount"));  // a default is cached, not written
  CacheUtil::Set("freeSpinsCount", 0);
  EXPECT_EQ(store->GetInt("freeSpinsCount", -1), 0);
  // Written past CacheUtil, so the cached 0 still answers below.
  store->SetInt("freeSpinsCount", 9);  // another path: not seen
  EXPECT_EQ(CacheUtil::Get("freeSpinsCount", 1), 0);
  EXPECT_EQ(store->saveCount(), 0);
}

TEST_F(PrefsStoreTest, CachedDoublesBoolsAndIndependentMaps) {
  store->SetString("houseMoney0", "1.5E+20");
  EXPECT_EQ(CacheUtil::Get("houseMoney0", 0.0), 1.5e20);
  // 1.9f widened to double is slightly under 1.9, so the product is 4242.69994676113 at 15 digits
  // and not 4242.7.
  CacheUtil::Set("houseMoney1", 2233 * static_cast<double>(1.9f));
  EXPECT_EQ(store->GetString("houseMoney1"), "4242.69994676113");

  EXPECT_TRUE(CacheUtil::GetBool("absent", true));
  // A flag is stored as an int, and a nonzero one reads as true; writing false puts 0 back.
  store->SetInt("flag", 7);
  EXPECT_TRUE(CacheUtil::GetBool("flag"));
  EXPECT_TRUE(CacheUtil::Get("flag", false));
  CacheUtil::Set("flag", false);
  EXPECT_EQ(store->GetInt("flag"), 0);

  // One key cached as two types holds two values.
  CacheUtil::Set("k", 3);
  // This must not disturb the int cached under the same key, which still reads as 3.
  CacheUtil::Set("k", 2.5f);
  EXPECT_EQ(CacheUtil::Get("k", 0), 3);
  EXPECT_EQ(CacheUtil::Get("k", 0.0f), 2.5f);
  // A bare literal must reach the text form, although const char* converts to bool more readily
  // than to std::string.
  EXPECT_EQ(CacheUtil::Get("text", "dflt"), "dflt");
}

TEST_F(PrefsStoreTest, ADamagedCachedAmountReadsAsItsDefaultAndANewRunOnAnotherStoreReadsIt) {
  store->SetString("houseMoney0", "lots");
  engine::LogCapture log;
  EXPECT_EQ(CacheUtil::Get("houseMoney0", 0.0), 0.0);
  EXPECT_TRUE(log.ContainsSubstring("houseMoney0"));

  // The next game, on another store: nothing of the first one's cache is served.
  auto other = platform::CreateMemoryStore();
  other->SetString("houseMoney0", "12");
  engine::RunStatics::StartRun();
  PrefsStore::Use(other.get());
  EXPECT_EQ(CacheUtil::Get("houseMoney0", 0.0), 12.0);
  // The other store dies at the end of this body, before TearDown, so the static pointer is moved
  // off it first.
  PrefsStore::Use(store.get());
}

}  // namespace
