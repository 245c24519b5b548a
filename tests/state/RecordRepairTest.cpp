/*
 * Feeds damaged records to the repair planner and compares the fixes it proposes. Plan takes the
 * store and a check that returns "key: problem" lines, and gives back fixes that carry the key,
 * the problem, the old value, the new value if there is one, and how it was found. Apply then
 * writes the fixes to the store. The check is a parameter, so the later tests pass small ones of
 * their own.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/MemoryStore.h"
#include "state/RecordRepair.h"
#include "state/loadStat.h"

namespace {

using Entry = platform::KeyValueStore::Entry;
using Type = platform::KeyValueStore::Type;

// Wraps the call without place counts, in which a count is judged only for being negative.
std::vector<std::string> GameCheck(const platform::KeyValueStore& store) {
  return CheckRecord(store);
}

// A value is converted when it stands for the key's own type without loss: the float 7 becomes the
// int 7, but 2.5 cannot be an int and gives way to the default 1.
TEST(RecordRepairTest, WrongTypesConvertWhenTheyCanAndDamagedTextsTakeTheirDefault) {
  auto store = platform::CreateMemoryStore();
  store->SetFloat("lvl", 7);                  // int stored as a whole float
  store->SetFloat("stage0Capacity", 2.5f);    // not whole: the default
  store->SetString("fee1UpgradeLvl", "12");   // int stored as text
  store->SetString("expCoof", "1.5");         // float stored as text
  store->SetInt("money", 250);                // amount stored as an int
  store->SetFloat("exp", 12.5f);              // the experience amount as a float
  store->SetString("spaTipsPrice", "1.2.3");  // a damaged amount
  store->SetString("expToLvl", "100.5");      // not a whole number
  store->SetString("houseMoney1", "-300");    // a bank below empty
  store->SetString("somethingElse", "kept");  // not the record's: never touched
  std::vector<recordrepair::Fix> fixes = recordrepair::Plan(*store, GameCheck);

  // In each value just the member that matches its type carries something; the others stay zero or
  // empty, and the comparison below holds the fix to that too.
  struct Want {
    const char* key;
    Entry value;
    const char* how;
  } wants[] = {
      {"lvl", {"lvl", Type::Int, 7, 0, {}}, "converted"},
      {"stage0Capacity", {"stage0Capacity", Type::Int, 1, 0, {}}, "its default"},
      {"fee1UpgradeLvl", {"fee1UpgradeLvl", Type::Int, 12, 0, {}}, "converted"},
      {"expCoof", {"expCoof", Type::Float, 0, 1.5f, {}}, "converted"},
      {"money", {"money", Type::Text, 0, 0, "250"}, "converted"},
      {"exp", {"exp", Type::Text, 0, 0, "12.5"}, "converted"},
      {"spaTipsPrice", {"spaTipsPrice", Type::Text, 0, 0, "110"}, "its default"},
      {"expToLvl", {"expToLvl", Type::Text, 0, 0, "100"}, "its default"},
      {"houseMoney1", {"houseMoney1", Type::Text, 0, 0, "0"}, "an empty bank"},
  };
  // Joined so that a wrong count prints which keys were fixed. The equal count also proves that
  // somethingElse got no fix.
  std::string keys;
  for (const auto& f : fixes) keys += f.key + " ";
  ASSERT_EQ(fixes.size(), std::size(wants)) << keys;
  for (const Want& w : wants) {
    SCOPED_TRACE(w.key);
    // Looked up by key, so the test does not depend on the order of the fixes.
    auto f =
        std::find_if(fixes.begin(), fixes.end(), [&](const auto& x) { return x.key == w.key; });
    ASSERT_NE(f, fixes.end());
    // Must stop the test on failure, since the lines below dereference the value.
    ASSERT_TRUE(f->value);
    EXPECT_EQ(f->value->type, w.value.type);
    EXPECT_EQ(f->value->intValue, w.value.intValue);
    EXPECT_EQ(f->value->floatValue, w.value.floatValue);
    EXPECT_EQ(f->value->textValue, w.value.textValue);
    EXPECT_EQ(f->how, w.how);
  }
  recordrepair::Apply(*store, fixes);
  // The same check finds nothing more, so the proposed values are sound themselves and one pass is
  // enough.
  EXPECT_TRUE(CheckRecord(*store).empty());
  EXPECT_EQ(store->GetString("somethingElse"), "kept");
}

TEST(RecordRepairTest, AWholeNumberOutOfRangeBecomesTheNearestSoundOne) {
  // A check with a range, as the place counts have: 0 to 3 places.
  auto ranged = [](const platform::KeyValueStore& s) {
    std::vector<std::string> problems;
    // The fallback 1 lies inside the range, so a missing key is no problem to this check.
    int v = s.GetInt("stage0PlacesOpened", 1);
    if (v < 0 || v > 3)
      problems.push_back("stage0PlacesOpened: " + std::to_string(v) + " is out of range");
    return problems;
  };
  // Covers a near miss and the int limits on both sides: 99 comes down to 3 and -5 up to 0. The
  // lowest int is written as a subtraction because 2147483648 does not fit an int.
  for (auto [stored, want] : {std::pair{99, 3}, {2147483647, 3}, {-5, 0}, {-2147483647 - 1, 0}}) {
    auto store = platform::CreateMemoryStore();
    store->SetInt("stage0PlacesOpened", stored);
    auto fixes = recordrepair::Plan(*store, ranged);
    ASSERT_EQ(fixes.size(), 1u);
    ASSERT_TRUE(fixes[0].value);
    EXPECT_EQ(fixes[0].value->intValue, want) << stored;
    EXPECT_EQ(fixes[0].how, "the nearest sound value");
  }
}

TEST(RecordRepairTest, AProblemWithoutAKnownRepairIsLeftAndSaid) {
  auto odd = [](const platform::KeyValueStore&) {
    // The first line names a key the repair has no value for; the second has no "key: problem"
    // form and yields no fix at all.
    return std::vector<std::string>{"mystery: wrong", "not a key line"};
  };
  auto store = platform::CreateMemoryStore();
  store->SetString("mystery", "x");
  auto fixes = recordrepair::Plan(*store, odd);
  ASSERT_EQ(fixes.size(), 1u);
  // An empty value marks a problem that is reported but has no repair; the old value is still
  // quoted with its type.
  EXPECT_FALSE(fixes[0].value);
  EXPECT_EQ(fixes[0].was, "\"x\" (text)");
  EXPECT_EQ(fixes[0].problem, "mystery: wrong");
}

}  // namespace
