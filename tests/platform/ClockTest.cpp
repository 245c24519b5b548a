/*
 * Checks the clock that reads the operating system and the one moved by hand, both used through
 * the Clock interface. Each clock gives a UTC time, a local offset and a monotonic reading, and
 * the tests pin down which of these move together. The system tests change the process-wide TZ
 * variable through a scoped guard, so they must not run beside other threads that read the
 * environment. The manual tests step time explicitly and compare exact values.
 */
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/Clock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using platform::Clock;
using platform::ManualClock;

namespace {

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return *DateTime::Create(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}

// Sets the process's zone for one test and restores it afterwards. POSIX zone strings need no
// zone database: "XYZ-5:30" is five and a half hours east of UTC.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    // Copied into a string, because the setenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library reread TZ; without it, later local time conversions could keep the
    // previous zone.
    tzset();
  }
  ~ScopedZone() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  // Empty when TZ was not set at all, so the destructor unsets it instead of leaving an empty
  // value behind.
  std::optional<std::string> old_;
};

}  // namespace

TEST(ClockTest, SystemClockReadsUtcAndTheZoneOffset) {
  ScopedZone zone("XYZ-5:30");
  std::unique_ptr<Clock> clock = platform::CreateSystemClock();
  DateTime utc = clock->UtcNow();
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  int64_t chronoMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  EXPECT_LT(std::llabs(utc.ToUnixMilliseconds() - chronoMs), 60000);  // the same epoch

  EXPECT_EQ(clock->LocalOffset(), TimeSpan(5, 30, 0));
  DateTime local = clock->LocalNow();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.Offset(), TimeSpan(5, 30, 0));
  // Subtraction compares instants: were it done on wall clock readings, the result would be about
  // five and a half hours.
  EXPECT_LT((local - utc).Duration(), TimeSpan(0, 1, 0));  // the same instant
  EXPECT_EQ(TimeSpan(local.Ticks() - local.UtcTicks()), TimeSpan(5, 30, 0));

  // The same clock object must follow a zone change made after its creation. This guard is
  // destroyed before the outer one, so the zones unwind in order.
  ScopedZone west("ABC+3");
  EXPECT_EQ(clock->LocalOffset(), -TimeSpan(3, 0, 0));
}

TEST(ClockTest, SystemMonotonicClockStartsAtZeroAndNeverGoesBack) {
  std::unique_ptr<Clock> clock = platform::CreateSystemClock();
  TimeSpan last = clock->Monotonic();
  EXPECT_GE(last, TimeSpan::Zero());
  EXPECT_LT(last, TimeSpan(0, 1, 0));
  for (int i = 0; i < 10000; ++i) {
    TimeSpan now = clock->Monotonic();
    // Equal readings are allowed, since two calls can fall within one tick.
    ASSERT_GE(now, last);
    last = now;
  }
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
  ManualClock clock;
  EXPECT_EQ(clock.UtcNow(), Utc(2020, 1, 1));
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(clock.LocalOffset(), TimeSpan::Zero());
  EXPECT_EQ(clock.Monotonic(), TimeSpan::Zero());

  clock.Advance(TimeSpan(1, 0, 0));
  EXPECT_EQ(clock.UtcNow(), Utc(2020, 1, 1, 1));
  EXPECT_EQ(clock.Monotonic(), TimeSpan(1, 0, 0));

  clock.SetLocalOffset(TimeSpan(9, 0, 0));
  DateTime local = clock.LocalNow();
  EXPECT_EQ(local, clock.UtcNow());  // the same instant ...
  EXPECT_EQ(local.Hour(), 10);       // ... on a wall clock nine hours ahead
  EXPECT_EQ(local.Offset(), TimeSpan(9, 0, 0));

  // A local time is converted, not taken at face value: 10:12:31 at +2 hours is stored as 08:12:31
  // UTC. The monotonic reading stays at one hour.
  clock.SetUtcNow(Utc(1994, 11, 15, 10, 12, 31).AsLocal(TimeSpan(2, 0, 0)));
  EXPECT_EQ(clock.UtcNow(), Utc(1994, 11, 15, 8, 12, 31));
  EXPECT_EQ(clock.UtcNow().Hour(), 8);
  EXPECT_EQ(clock.Monotonic(), TimeSpan(1, 0, 0));

  clock.AdvanceMonotonic(TimeSpan(0, 0, 5));
  EXPECT_EQ(clock.Monotonic(), TimeSpan(1, 0, 5));
  EXPECT_EQ(clock.UtcNow(), Utc(1994, 11, 15, 8, 12, 31));

  // An offset out of range is clamped: 30 hours becomes 14.
  clock.SetLocalOffset(TimeSpan(30, 0, 0));
  EXPECT_EQ(clock.LocalOffset(), TimeSpan(14, 0, 0));
}

TEST(ClockTest, ManualClockModelsTheDeviceClockBeingChanged) {
  std::unique_ptr<ManualClock> manual =
      std::make_unique<ManualClock>(Utc(2024, 6, 1, 12), TimeSpan(2, 0, 0));
  const Clock& clock = *manual;
  // A time fetched once and carried forward by the monotonic clock, against the device clock.
  DateTime fetched = clock.UtcNow();
  TimeSpan fetchedAt = clock.Monotonic();
  // Counts only monotonic time since the fetch: 12:00 plus 30 minutes gives 12:30, whatever
  // AdvanceUtc does to the device clock.
  auto carried = [&] { return fetched + (clock.Monotonic() - fetchedAt); };

  manual->Advance(TimeSpan(0, 30, 0));
  manual->AdvanceUtc(TimeSpan(3, 0, 0, 0));  // the player moves the device clock three days on
  EXPECT_EQ(carried(), Utc(2024, 6, 1, 12, 30));
  EXPECT_EQ(clock.UtcNow(), Utc(2024, 6, 4, 12, 30));
  EXPECT_EQ(clock.LocalNow().Day(), 4);

  manual->AdvanceUtc(-TimeSpan(10, 0, 0, 0));  // and back before the fetch
  manual->Advance(TimeSpan(0, 0, 10));
  EXPECT_EQ(carried(), Utc(2024, 6, 1, 12, 30, 10));
  EXPECT_LT(clock.UtcNow(), fetched);
}

TEST(ClockTest, ManualClockRefusesTimeRunningBackwards) {
  ManualClock clock(Utc(2024, 1, 1));
  engine::LogCapture log;
  // Both calls leave the time as it was and log one warning each, whereas AdvanceUtc accepts
  // negative steps.
  clock.Advance(-TimeSpan(0, 0, 1));
  clock.AdvanceMonotonic(-TimeSpan(0, 0, 1));
  EXPECT_EQ(clock.UtcNow(), Utc(2024, 1, 1));
  EXPECT_EQ(clock.Monotonic(), TimeSpan::Zero());
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
}
