#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "economy/Utility.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "platform/Clock.h"
#include "platform/MemoryStore.h"
#include "rewards/offlineController.h"
#include "scene/GameWorld.h"
#include "state/Stats.h"

namespace {

// Starts of one game on one save and one settable clock, as a player leaving and coming back.
class Returns {
 public:
  Returns() : store_(platform::CreateMemoryStore()) { store_->SetInt("firstLaunch", 0); }

  // The game clock now.
  int32_t Now() const { return engine::DateTime::GameClockStamp(clock_.LocalNow()); }
  platform::ManualClock& clock() { return clock_; }
  platform::MemoryStore& store() { return *store_; }

  // A new start; the previous one quits first.
  scene::GameWorld& Start() {
    world_.reset();
    scene::GameWorld::Options options;
    options.services.store = store_.get();
    options.clock = &clock_;
    world_ = std::make_unique<scene::GameWorld>(options);
    return *world_;
  }
  // The offer decided one second after the start.
  offlineController& Offer() {
    world_->Run(1.1);
    return *world_->scene().FindObjectOfType<offlineController>();
  }
  scene::GameWorld& world() { return *world_; }
  void Quit() { world_.reset(); }

 private:
  platform::ManualClock clock_;
  std::unique_ptr<platform::MemoryStore> store_;
  std::unique_ptr<scene::GameWorld> world_;
};

TEST(offlineControllerTest, TheOfferIsTheIncomeFigureTimesTheWholeMinutesAwayWithinItsBounds) {
  struct Case {
    int64_t away;  // seconds; 0: no "closeTime" at all
    int minutes;   // of the offer; -1: no offer
  };
  for (const Case& c : {Case{0, -1}, Case{600, -1}, Case{601, 10}, Case{3 * 3600, 180},
                        Case{2 * 86400, 300}, Case{-3600, -1}}) {
    Returns r;
    if (c.away != 0) r.store().SetInt("closeTime", static_cast<int>(r.Now() - c.away));
    r.Start();
    offlineController& o = r.Offer();
    if (c.minutes < 0) {
      EXPECT_FALSE(o.offered()) << c.away;
      EXPECT_FALSE(offlineController::isOpen);
      if (c.away < 0) {  // a clock set back: the arrival stays for the next visitor to overwrite
        EXPECT_NE(r.store().GetInt("closeTime"), 0);
      }
      continue;
    }
    ASSERT_TRUE(o.offered()) << c.away;
    EXPECT_EQ(o.timeToReward, c.minutes);
    EXPECT_DOUBLE_EQ(o.reward, 20.0 * c.minutes);  // the hot tubs' fee is the income figure
    EXPECT_DOUBLE_EQ(o.doubleReward, 40.0 * c.minutes);
    EXPECT_EQ(o.offlineReward->text, Utility::FormatAmount(20.0 * c.minutes));
    EXPECT_TRUE(offlineController::isOpen);
    EXPECT_TRUE(o.offlinePanel->GetBool("isOpen"));
    EXPECT_TRUE(Utility::isActive);
    bool savedZero = false;
    for (const auto& e : r.store().SavedEntries())
      savedZero |= e.key == "closeTime" && e.intValue == 0;
    EXPECT_TRUE(savedZero) << "consumed at once, before it is taken";
  }
}

TEST(offlineControllerTest, AnIdleSpaStillOffersItsZero) {
  Returns r;
  r.store().SetInt("stage0PlacesOpened", 0);
  r.store().SetInt("closeTime", r.Now() - 3600);
  r.Start();
  offlineController& o = r.Offer();
  ASSERT_TRUE(o.offered());
  EXPECT_EQ(o.offlineReward->text, "0");
}

TEST(offlineControllerTest, TheOfferIsTakenOnceOrDoubledForACompletedAdvertisement) {
  for (bool doubled : {false, true}) {
    Returns r;
    r.store().SetString("money", "5");
    r.store().SetInt("closeTime", r.Now() - 3600);
    r.Start();
    offlineController& o = r.Offer();
    ASSERT_TRUE(o.offered());
    if (doubled) {
      engine::LogCapture log;
      o.IsOfflineDoubleReward(false);
      EXPECT_TRUE(log.Contains("Report Score failed"));
      EXPECT_TRUE(offlineController::isOpen);
      EXPECT_EQ(Stats::getInstanse().money, "5");
      o.IsOfflineDoubleReward(true);
    } else {
      o.TakeReward();
    }
    o.TakeReward();  // a second press while the panel closes pays nothing
    EXPECT_EQ(Stats::getInstanse().money, doubled ? "2405" : "1205");
    EXPECT_EQ(r.store().GetString("money"), Stats::getInstanse().money);
    EXPECT_FALSE(offlineController::isOpen);
    EXPECT_FALSE(o.offlinePanel->GetBool("isOpen"));
    EXPECT_FALSE(Utility::isActive);
  }
}

TEST(offlineControllerTest, ARestartRightAfterAnOfferOffersNothingMore) {
  Returns r;
  r.store().SetInt("closeTime", r.Now() - 3600);
  r.Start();
  r.Offer().TakeReward();
  r.Quit();  // before any later visitor arrives... or after: the offer counts from then
  r.Start();
  EXPECT_FALSE(r.Offer().offered());
}

// The device clock turned back and then forward again pays only for the time that really passed
// since the game last saw the clock, not again for the stretch it already paid or was played.
TEST(offlineControllerTest, AClockSetBackNeverPaysAndNeverPaysTwice) {
  Returns r;
  r.store().SetInt("closeTime", r.Now() - 2 * 3600);
  r.Start();
  offlineController& first = r.Offer();
  ASSERT_EQ(first.timeToReward, 120);
  first.TakeReward();
  r.world().Run(600);
  r.Quit();

  r.clock().AdvanceUtc(engine::TimeSpan::FromHours(-5));
  r.Start();
  EXPECT_FALSE(r.Offer().offered()) << "the clock is behind the last arrival";
  r.world().Run(900);  // visitors arrive with the clock five hours behind
  r.Quit();

  r.clock().AdvanceUtc(engine::TimeSpan::FromHours(5));
  r.Start();
  offlineController& o = r.Offer();
  ASSERT_TRUE(o.offered());
  // Nobody served the queue, so the last arrival on the true clock was at the first return's
  // start: 10 + 15 minutes ago. Measured from the arrivals made behind, it would be 5 hours.
  EXPECT_GE(o.timeToReward, 24);
  EXPECT_LE(o.timeToReward, 26);
}

}  // namespace
