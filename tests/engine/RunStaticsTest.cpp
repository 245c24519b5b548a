#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Event.h"
#include "engine/RunStatics.h"

namespace {

std::vector<std::string>& Order() {
  static std::vector<std::string> order;
  return order;
}

// Statics as a game class keeps them: plain values, an event and a cache, each with its reset.
struct Statics {
  ENGINE_RUN_STATIC(int, level, 3);
  ENGINE_RUN_STATIC(std::string, name, std::string("start"));
  static inline engine::Event<bool> changed;
  static inline const engine::RunReset changedReset{[] {
    changed.RemoveAllListeners();
    Order().push_back("changed");
  }};
  static inline std::vector<int> cache;
  static inline const engine::RunReset cacheReset{[] {
    cache.clear();
    Order().push_back("cache");
  }};
};

TEST(RunStaticsTest, EveryRegisteredStaticStartsOverAtARunStartInDeclarationOrder) {
  EXPECT_GE(engine::RunStatics::Count(), 4u);
  EXPECT_EQ(Statics::level, 3);
  Statics::level = 9;
  Statics::name = "played";
  bool heard = false;
  Statics::changed.AddListener([&](bool) { heard = true; });
  Statics::cache = {1, 2};
  Order().clear();

  engine::RunStatics::StartRun();
  EXPECT_EQ(Statics::level, 3);
  EXPECT_EQ(Statics::name, "start");
  EXPECT_EQ(Statics::changed.ListenerCount(), 0u);
  Statics::changed.Invoke(true);
  EXPECT_FALSE(heard);
  EXPECT_TRUE(Statics::cache.empty());
  EXPECT_EQ(Order(), (std::vector<std::string>{"changed", "cache"}));

  // Starting again with nothing changed leaves everything as it is.
  engine::RunStatics::StartRun();
  EXPECT_EQ(Statics::level, 3);
}

}  // namespace
