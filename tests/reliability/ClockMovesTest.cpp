// The device clock moved back and forward by hours and days between sessions, across offline
// income, daily rewards, time gifts and free spins: nothing pays a negative amount, nothing pays
// twice for the same stretch of time, and no reward comes more often than time (the network's,
// which the device clock cannot move) allows.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/GameController.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "platform/Clock.h"
#include "platform/MemoryStore.h"
#include "reliability/Reliability.h"
#include "rewards/TimeGiftPanel.h"
#include "scene/GameWorld.h"
#include "scene/GreedyBot.h"
#include "scene/ProgressFigures.h"
#include "state/AmountText.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"

namespace {

using engine::TimeSpan;

constexpr int64_t kHour = TimeSpan::kTicksPerHour;
constexpr int64_t kDay = TimeSpan::kTicksPerDay;
// Game seconds of each session after the first: long enough for the first gift of a day (five
// minutes) to open within it.
constexpr int kSession = 400;

struct Move {
  double awayHours;   // real time between the sessions
  double shiftHours;  // how far the player then turns the device clock (negative: back)
};

TEST(ClockMovesTest, MovingTheDeviceClockNeverPaysTwiceNorNegative) {
  engine::LogCapture log;  // counts the free spins the clock gives ("AddFreeSpin")
  auto store = platform::CreateMemoryStore();
  const engine::DateTime start =
      *engine::DateTime::Create(2030, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc);
  platform::ManualClock device(start);
  int64_t shift = 0;  // device minus network time, ticks
  int64_t trueNow = start.UtcTicks();
  const int64_t trueStart = trueNow;

  // The first session plays long enough to reach the rewards' levels; the others are short.
  std::vector<Move> moves = {{0.2, 0},   {0.5, 3}, {0, -3},  {0, -48}, {1, 0},    {0, 72},
                             {0.2, -24}, {26, 0},  {0, -30}, {2.1, 0}, {0, 5},    {0.1, -5},
                             {24, 24},   {0, -48}, {3, 0},   {0, 12},  {0.5, -12}};
  if (reliability::kShort) moves.resize(6);

  int dailyClaims = 0, giftTakes = 0, giftResets = 0;
  double offlineMinutes = 0;
  int64_t deviceFirst = device.UtcNow().UtcTicks(), deviceLatest = deviceFirst;
  int sessions = 0;
  for (size_t i = 0; i <= moves.size(); ++i) {
    SCOPED_TRACE("session " + std::to_string(i));
    scene::GameWorld::Options options;
    options.seed = 11;
    options.services.store = store.get();
    options.clock = &device;
    options.outside.reachable = true;
    options.localTimeServer = TimeSpan::FromTicks(shift);  // network time: the device's, unshifted
    int dailyBefore = store->GetInt(statkeys::kDailyRewardDaysCount, 0);
    {
      scene::GameWorld world(options);
      scene::GreedyBot bot(world);
      const int frames = 60 * (i == 0 ? 900 : kSession);
      int gift = -1;
      for (int f = 0; f < frames; ++f) {
        world.Step();
        bot.Act();
        if (f == 120) {
          // The offline offer is made a second after the start.
          double offer = scene::ReadProgressFigures().offline;
          double income = GameController::instance() ? GameController::instance()->profitInSec : 0;
          EXPECT_GE(offer, 0) << "a negative offline payout";
          if (offer > 0 && income > 0) {
            double minutes = offer / income;
            EXPECT_LE(minutes, 300.0 + 1e-6);
            offlineMinutes += minutes;
          }
        }
        if (f % 60 == 0) {
          std::optional<double> money = amount::Parse(Stats::getInstanse().money);
          ASSERT_TRUE(money && *money >= 0) << "money " << Stats::getInstanse().money;
        }
        int now = TimeGiftPanel::currentGiftId;
        if (gift >= 0 && now == gift + 1) ++giftTakes;
        gift = now;
      }
      world.Quit();
    }
    ++sessions;
    dailyClaims += store->GetInt(statkeys::kDailyRewardDaysCount, 0) - dailyBefore;
    int64_t played = int64_t{i == 0 ? 900 : kSession} * TimeSpan::kTicksPerSecond;
    trueNow += played;
    deviceLatest = std::max(deviceLatest, device.UtcNow().UtcTicks());
    if (i == moves.size()) break;
    int64_t away = static_cast<int64_t>(moves[i].awayHours * kHour);
    device.Advance(TimeSpan::FromTicks(away));
    trueNow += away;
    int64_t turn = static_cast<int64_t>(moves[i].shiftHours * kHour);
    device.AdvanceUtc(TimeSpan::FromTicks(turn));
    shift += turn;
    deviceLatest = std::max(deviceLatest, device.UtcNow().UtcTicks());
  }

  const double trueHours = static_cast<double>(trueNow - trueStart) / kHour;
  const double trueDays = static_cast<double>(trueNow - trueStart) / kDay;
  int freeSpins = static_cast<int>(log.Count("AddFreeSpin"));
  // The gifts start again when a start finds the day over ("IsNetDateReached: True").
  giftResets = static_cast<int>(log.Count("IsNetDateReached: True"));
  // Daily rewards: the first at once, each next one a network day after the one before.
  EXPECT_LE(dailyClaims, 1 + static_cast<int>(std::floor(trueDays))) << "daily rewards repeated";
  // Free spins from the clock: one every two hours (and five seconds) of network time.
  EXPECT_LE(freeSpins, 1 + static_cast<int>(trueHours / (2 + 5.0 / 3600)))
      << "free spins came faster than time allows";
  // Time gifts: five a day, the day set by network time.
  EXPECT_LE(giftResets, 1 + static_cast<int>(std::floor(trueDays))) << "the gifts restarted early";
  EXPECT_LE(giftTakes, 5 * (2 + static_cast<int>(std::floor(trueDays)))) << "gifts repeated";
  // Offline earnings: never more than the device clock's own span, however it was turned.
  double deviceMinutes =
      static_cast<double>(deviceLatest - deviceFirst) / TimeSpan::kTicksPerMinute;
  EXPECT_LE(offlineMinutes, deviceMinutes) << "offline earnings paid twice for the same time";
  EXPECT_GT(dailyClaims + giftTakes + freeSpins, 0)
      << "no reward was claimed: the test saw nothing";

  std::cout << "reliability: clock moves " << sessions << " sessions over "
            << std::round(trueHours * 10) / 10 << " real hours, the device clock turned "
            << moves.size() << " times (hours and days, back and forward): " << dailyClaims
            << " daily rewards, " << giftTakes << " gifts (" << giftResets << " restarts), "
            << freeSpins << " free spins from the clock, " << std::round(offlineMinutes)
            << " offline minutes paid; none negative, none twice\n";
}

}  // namespace
