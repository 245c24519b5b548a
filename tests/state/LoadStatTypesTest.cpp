#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/MemoryStore.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "state/loadStat.h"

namespace {

// A record key stored with another type reads as its default, and says so once.
TEST(LoadStatTypesTest, AKeyOfAnotherTypeIsItsDefaultWithOneLine) {
  auto store = platform::CreateMemoryStore();
  store->SetString("lvl", "9");
  store->SetInt("money", 500);
  store->SetString("expCoof", "1.5");
  store->SetInt("vibrate", 0);  // the right type: no line
  PrefsStore::Use(store.get());
  engine::LogCapture log;
  loadStat::Load(Stats::getInstanse());
  PrefsStore::Use(nullptr);
  const Stats& s = Stats::getInstanse();
  EXPECT_EQ(s.lvl, 1);
  EXPECT_EQ(s.money, "0");
  EXPECT_FLOAT_EQ(s.expCoof, 2);
  EXPECT_EQ(s.vibrate, 0);
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{
                "save: \"money\" is stored as another type than text; using its default \"0\"",
                "save: \"lvl\" is stored as another type than int; using its default 1",
                "save: \"expCoof\" is stored as another type than float; using its default 2"}));
}

}  // namespace
