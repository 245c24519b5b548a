/*
 * Pins down the arithmetic, limits, parsing and text forms of TimeSpan and DateTime. The span
 * tests fix the tick scale, the signs and the saturation that the date tests then build on. Dates
 * come from two helpers: Utc gives a reading of the Utc kind, Wall one without an offset, to which
 * AsLocal can attach one. The instant 15 November 1994 08:12:31 UTC returns in the offset, Unix
 * time, HTTP date and text tests, so those conversions are checked against each other. The tests
 * share no state and can run in any order.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/DateTime.h"

using namespace engine;

namespace {

// An invalid date is reported here with its numbers, and the default value is returned so that the
// calling test carries on instead of reading an empty optional.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  std::optional<DateTime> t = DateTime::Create(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
  EXPECT_TRUE(t) << y << "-" << mo << "-" << d;
  return t.value_or(DateTime());
}

DateTime Wall(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  std::optional<DateTime> t = DateTime::Create(y, mo, d, h, mi, s, ms);
  EXPECT_TRUE(t) << y << "-" << mo << "-" << d;
  return t.value_or(DateTime());
}

}  // namespace

TEST(TimeSpanTest, ComponentsCarryTheSignAndTotalsAreExact) {
  // Five arguments start at days, four also start at days but stop at seconds, and three start at
  // hours. Here 86400000 + 7200000 + 180000 + 4000 + 5 gives the 93784005 ms below.
  TimeSpan s(1, 2, 3, 4, 5);
  EXPECT_EQ(s.Days(), 1);
  EXPECT_EQ(s.Hours(), 2);
  EXPECT_EQ(s.Minutes(), 3);
  EXPECT_EQ(s.Seconds(), 4);
  EXPECT_EQ(s.Milliseconds(), 5);
  EXPECT_EQ(s.WholeMilliseconds(), 93784005);
  EXPECT_DOUBLE_EQ(s.TotalSeconds(), 93784.005);
  EXPECT_EQ(TimeSpan(26, 0, 0).TotalHours(), 26.0);
  // Negating minus-signs every component, not just the largest: 90 seconds back reads as -1 minute
  // and -30 seconds.
  TimeSpan back = -TimeSpan(0, 1, 30);
  EXPECT_EQ(back.Minutes(), -1);
  EXPECT_EQ(back.Seconds(), -30);
  EXPECT_EQ(back.Duration(), TimeSpan(0, 1, 30));
  // 26 hours: one day and two hours, so an hours-minutes-seconds view shows 2 hours.
  EXPECT_EQ(TimeSpan(26, 0, 0).Days(), 1);
  EXPECT_EQ(TimeSpan(26, 0, 0).Hours(), 2);
  // A tick is 100 ns, so 0.1 s is 1000000 ticks. The float 0.1f widens to about 0.1000000015, an
  // error of roughly 0.015 tick, which must not show in the result.
  EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1000000);
  EXPECT_EQ(TimeSpan::FromSeconds(static_cast<double>(0.1f)).Ticks(), 1000000);
  EXPECT_EQ(TimeSpan::FromHours(-1.5), -TimeSpan(1, 30, 0));
  EXPECT_EQ(TimeSpan::FromMilliseconds(1500), TimeSpan(0, 0, 0, 1, 500));
}

TEST(TimeSpanTest, ArithmeticSaturatesInsteadOfWrapping) {
  EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
  // The smallest 64-bit tick count has no positive counterpart, so negating it has to stop at the
  // largest value, one tick short of the true result.
  EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
  // NaN has no nearest limit to saturate to, so it becomes zero.
  EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero());
  // The first of four arguments is days. About 2.1e9 days at 8.64e11 ticks each is far beyond 64
  // bits, so the constructor must saturate as well as the operators.
  EXPECT_EQ(TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan(2, 0, 5) + TimeSpan(0, 59, 55), TimeSpan(3, 0, 0));
}

TEST(TimeSpanTest, StandardAndCountDownTexts) {
  struct Case {
    TimeSpan span;
    const char* text;
  } cases[] = {
      {TimeSpan::Zero(), "00:00:00"},
      {TimeSpan(2, 0, 5), "02:00:05"},
      {TimeSpan(26, 0, 0), "1.02:00:00"},
      {TimeSpan(10, 0, 0, 0), "10.00:00:00"},
      {-TimeSpan(0, 1, 30), "-00:01:30"},
      {TimeSpan::FromSeconds(1.5), "00:00:01.5000000"},
      {TimeSpan(1), "00:00:00.0000001"},
      {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
      {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
  };
  // The day part appears when it is not zero, and the fraction is either absent or seven digits
  // long. MinValue ends in 808 where MaxValue ends in 807, so its text can't be made by negating
  // the span first: that would saturate and lose a tick.
  for (const Case& c : cases) EXPECT_EQ(c.span.ToString(), c.text) << c.text;

  EXPECT_EQ(TimeSpan(7, 5, 9).ToHoursMinutesSeconds(), "07:05:09");
  EXPECT_EQ(TimeSpan(1, 2, 5, 0).ToHoursMinutesSeconds(), "02:05:00");  // days not shown
  // This view drops the sign as well as the days, so a caller that needs either must test the span
  // itself.
  EXPECT_EQ((-TimeSpan(7, 5, 9)).ToHoursMinutesSeconds(), "07:05:09");

  struct CountDown {
    int seconds;
    const char* text;
  } countDowns[] = {
      {125, "02:05"}, {600, "10:00"}, {6000, "100:00"}, {0, "00:00"},    {9, "00:09"},
      {10, "00:10"},  {59, "00:59"},  {599, "09:59"},   {3599, "59:59"}, {-5, "00:00"},
  };
  // Minutes are not carried into hours: 6000 s reads 100:00. A countdown that has run past its end
  // stays at 00:00 instead of showing a negative time.
  for (const CountDown& c : countDowns)
    EXPECT_EQ(TimeSpan::MinutesSecondsText(c.seconds), c.text) << c.seconds;
}

TEST(DateTimeTest, CalendarComponentsRoundTripAndInvalidDatesGiveNoValue) {
  DateTime t = Wall(1994, 11, 15, 8, 12, 31, 250);
  EXPECT_EQ(t.Year(), 1994);
  EXPECT_EQ(t.Month(), 11);
  EXPECT_EQ(t.Day(), 15);
  EXPECT_EQ(t.Hour(), 8);
  EXPECT_EQ(t.Minute(), 12);
  EXPECT_EQ(t.Second(), 31);
  EXPECT_EQ(t.Millisecond(), 250);
  EXPECT_EQ(t.GetDayOfWeek(), DayOfWeek::Tuesday);
  // January to October of a common year have 304 days, and 15 more make 319.
  EXPECT_EQ(t.DayOfYear(), 319);
  EXPECT_EQ(t.Date(), Wall(1994, 11, 15));
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 8, 12, 31, 250));
  EXPECT_EQ(Wall(2018, 2, 2).GetDayOfWeek(), DayOfWeek::Friday);
  EXPECT_EQ(Wall(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(Wall(1, 1, 1).GetDayOfWeek(), DayOfWeek::Monday);
  // The last millisecond still holds 10000 ticks. Its first tick plus 9999 is the last tick of the
  // range.
  EXPECT_EQ(Wall(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::kMaxTicks);
  EXPECT_EQ(Wall(2000, 2, 29).DayOfYear(), 60);

  // Every 13th day across the whole range reads back to the same date.
  for (int64_t day = 0; day <= 3652058; day += 13) {
    // Day 3652058 is 31 December 9999, counted from day 0 at 1 January 0001. The assertions stop
    // at the first mismatch, since a broken calendar rule would otherwise report a great many
    // days.
    DateTime d = DateTime::FromTicks(day * TimeSpan::kTicksPerDay);
    std::optional<DateTime> again = DateTime::Create(d.Year(), d.Month(), d.Day());
    ASSERT_TRUE(again) << day;
    ASSERT_EQ(again->Ticks(), d.Ticks()) << day;
  }

  struct Bad {
    int y, mo, d, h, mi, s, ms;
  } bad[] = {
      {1900, 2, 29, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0},
      {2024, 0, 1, 0, 0, 0, 0},  {2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},
      {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0},
      {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000},
  };
  // Each row has one field out of range. Hour 24 and second 60 are refused rather than carried
  // over, and 1900 is no leap year because it divides by 100 but not by 400.
  for (const Bad& b : bad)
    EXPECT_FALSE(DateTime::Create(b.y, b.mo, b.d, b.h, b.mi, b.s, b.ms)) << b.y << "-" << b.mo;
  EXPECT_TRUE(DateTime::Create(2024, 2, 29));
  EXPECT_TRUE(DateTime::Create(2000, 2, 29));
}

TEST(DateTimeTest, InstantsCompareAcrossOffsetsAndSpansAddAndSaturate) {
  DateTime utc = Utc(1994, 11, 15, 8, 12, 31);
  // AsLocal keeps the hands of the clock and attaches an offset, so 10:12:31 at +2 hours is
  // 08:12:31 UTC. ToOffset keeps the instant and moves the hands: 08:12 less 3:30 reads 04:42.
  DateTime east = Wall(1994, 11, 15, 10, 12, 31).AsLocal(TimeSpan(2, 0, 0));
  DateTime west = utc.ToOffset(-TimeSpan(3, 30, 0));
  EXPECT_EQ(east, utc);
  EXPECT_EQ(west, utc);
  EXPECT_EQ(west.Hour(), 4);
  EXPECT_EQ(west.Minute(), 42);
  EXPECT_EQ(west.Offset(), -TimeSpan(3, 30, 0));
  // Equality compares instants, so it can't tell whether the reading itself was converted.
  // Comparing raw ticks can.
  EXPECT_EQ(east.ToUniversalTime().Ticks(), utc.Ticks());
  EXPECT_EQ(east.ToUniversalTime().Kind(), DateTimeKind::Utc);
  EXPECT_LT(utc, utc + TimeSpan(1));
  EXPECT_GT(east + TimeSpan(0, 0, 1), utc);

  // A device clock ten minutes ahead of the network time differs by ten minutes as instants.
  DateTime device = (utc + TimeSpan(0, 10, 0)).ToOffset(TimeSpan(1, 0, 0));
  // The device clock reads 09:22:31 at +1 hour. Subtracting readings instead of instants would
  // give an hour and ten minutes.
  EXPECT_EQ(device - utc, TimeSpan(0, 10, 0));
  EXPECT_EQ(utc - device, -TimeSpan(0, 10, 0));

  DateTime leap = Utc(2024, 2, 28, 23, 0, 0) + TimeSpan(1, 0, 0);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  EXPECT_EQ((Utc(2024, 12, 31, 23, 59, 59) + TimeSpan(0, 0, 1)).Year(), 2025);
  EXPECT_EQ(Utc(2024, 3, 1) - TimeSpan(1, 0, 0, 0), Utc(2024, 2, 29));

  EXPECT_EQ(DateTime::MaxValue() + TimeSpan(1, 0, 0, 0), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue() - TimeSpan(1, 0, 0, 0), DateTime::MinValue());
  // A local reading keeps its instant inside the range too.
  DateTime earliestEast = DateTime::MinValue().AsLocal(TimeSpan(5, 0, 0));
  // Midnight of 1 January 0001 at +5 hours would be an instant five hours before tick 0, so
  // attaching the offset has to keep the UTC ticks from going negative.
  EXPECT_GE(earliestEast.UtcTicks(), 0);
  EXPECT_EQ(DateTime::ClampOffset(TimeSpan(20, 0, 0)), TimeSpan(14, 0, 0));
  // Offsets are whole minutes: the 59 seconds are dropped, not rounded up to 5:31.
  EXPECT_EQ(DateTime::ClampOffset(TimeSpan(0, 5, 30, 59)), TimeSpan(5, 30, 0));
}

TEST(DateTimeTest, UnixMilliseconds) {
  DateTime header = Utc(1994, 11, 15, 8, 12, 31);
  EXPECT_EQ(header.ToUnixMilliseconds(), 784887151000);
  EXPECT_EQ(header.ToUnixMillisecondsText(), "784887151000");
  EXPECT_EQ(header.ToOffset(TimeSpan(9, 0, 0)).ToUnixMilliseconds(), 784887151000);
  EXPECT_EQ(Utc(1970, 1, 1).ToUnixMilliseconds(), 0);
  // Fractions of a millisecond round down, not toward zero: 1.9999 ms gives 1 and -0.5 ms gives
  // -1. Instants just before 1970 thus never share the value 0 with those just after.
  EXPECT_EQ((Utc(1970, 1, 1) + TimeSpan(19999)).ToUnixMilliseconds(), 1);
  EXPECT_EQ((Utc(1970, 1, 1) - TimeSpan(5000)).ToUnixMilliseconds(), -1);  // toward the past

  std::optional<DateTime> back = DateTime::FromUnixMilliseconds(784887151000);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, header);
  EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
  std::optional<DateTime> before = DateTime::FromUnixMilliseconds(-1);
  ASSERT_TRUE(before);
  EXPECT_EQ(*before, Utc(1969, 12, 31, 23, 59, 59, 999));

  EXPECT_EQ(DateTime::FromUnixMilliseconds(-62135596800000), DateTime::MinValue());
  // Beyond either end there is no value, unlike adding a span, which stops at the limit. One
  // millisecond past each end is enough to show it.
  EXPECT_FALSE(DateTime::FromUnixMilliseconds(-62135596800001));
  EXPECT_EQ(DateTime::FromUnixMilliseconds(253402300799999), Utc(9999, 12, 31, 23, 59, 59, 999));
  EXPECT_FALSE(DateTime::FromUnixMilliseconds(253402300800000));
  EXPECT_EQ(DateTime::MinValue().ToUnixMilliseconds(), -62135596800000);

  EXPECT_EQ(DateTime::ParseUnixMilliseconds("784887151000"), header);
  EXPECT_EQ(DateTime::ParseUnixMilliseconds(" -1 "), before);
  // The fourth text does not fit in 64 bits. The last one does, but lies one millisecond after the
  // end of the year 9999. Exponents are not read, though the spaces around " -1 " above are.
  for (const char* text : {"", "abc", "7.8e11", "99999999999999999999", "253402300800000"})
    EXPECT_FALSE(DateTime::ParseUnixMilliseconds(text)) << text;
}

TEST(DateTimeTest, HttpDateHeaderIsReadExactlyAndWrittenBack) {
  const char* header = "Tue, 15 Nov 1994 08:12:31 GMT";
  std::optional<DateTime> t = DateTime::ParseHttpDate(header);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t->ToUnixMilliseconds(), 784887151000);
  EXPECT_EQ(t->ToHttpDate(), header);
  EXPECT_EQ(DateTime::ParseHttpDate("Thu, 29 Feb 2024 23:59:59 GMT"), Utc(2024, 2, 29, 23, 59, 59));
  // Agrees with the calendar test: day 0 is a Monday, so the weekday check holds at the very start
  // of the range.
  EXPECT_EQ(DateTime::ParseHttpDate("Mon, 01 Jan 0001 00:00:00 GMT"), DateTime::MinValue());
  // Written from the instant, whatever the reading's offset.
  EXPECT_EQ(t->ToOffset(TimeSpan(2, 0, 0)).ToHttpDate(), header);

  const char* rejected[] = {
      "Wed, 15 Nov 1994 08:12:31 GMT",  // not the date's day
      "Tue, 15 Nov 1994 08:12:31 UTC",  // other zones
      "Tue, 15 Nov 1994 08:12:31 +0000",
      "Tue, 15 Nov 1994 08:12:31 gmt",
      "Tue, 15 Nov 1994 08:12:31",  // missing fields
      "Tue, 15 Nov 1994 08:12 GMT",
      "15 Nov 1994 08:12:31 GMT",
      "Tue,  15 Nov 1994 08:12:31 GMT",  // extra spaces
      " Tue, 15 Nov 1994 08:12:31 GMT",
      "Tue, 15 Nov 1994 08:12:31 GMT ",
      "Tue, 5 Nov 1994 08:12:31 GMT",  // one-digit day
      "Tue, 15 Nov 94 08:12:31 GMT",   // two-digit year
      "Tue, 15 nov 1994 08:12:31 GMT",
      "TUE, 15 Nov 1994 08:12:31 GMT",
      "Tuesday, 15-Nov-94 08:12:31 GMT",  // the other two HTTP forms
      "Tue Nov 15 08:12:31 1994",
      "Wed, 31 Nov 1994 08:12:31 GMT",  // no such date
      "Thu, 29 Feb 2023 08:12:31 GMT",
      "Tue, 15 Nov 1994 24:00:00 GMT",  // out of range fields
      "Tue, 15 Nov 1994 08:60:31 GMT",
      "Tue, 15 Nov 1994 08:12:60 GMT",
      "Tue, 15 Nov 1994 08-12-31 GMT",
      "Tue, 1a Nov 1994 08:12:31 GMT",
      "",
  };
  // Nothing is trimmed or repaired here, in contrast to ParseUnixMilliseconds. The text is part of
  // the message, so a failure names the form that got through.
  for (const char* text : rejected) EXPECT_FALSE(DateTime::ParseHttpDate(text)) << text;
}

TEST(DateTimeTest, DefaultAndCustomTexts) {
  DateTime utc = Utc(1994, 11, 15, 8, 12, 31);
  EXPECT_EQ(utc.ToString(), "11/15/1994 08:12:31");
  EXPECT_EQ(utc.ToStringWithOffset(), "11/15/1994 08:12:31 +00:00");
  // The text shows the reading at its own offset, 08:12 + 5:30 = 13:42, whereas ToHttpDate goes
  // back to the instant.
  EXPECT_EQ(utc.ToOffset(TimeSpan(5, 30, 0)).ToStringWithOffset(), "11/15/1994 13:42:31 +05:30");
  EXPECT_EQ(utc.ToOffset(-TimeSpan(3, 0, 0)).ToStringWithOffset(), "11/15/1994 05:12:31 -03:00");
  EXPECT_EQ(DateTime::MinValue().ToString(), "01/01/0001 00:00:00");

  struct Case {
    DateTime time;
    const char* pattern;
    const char* text;
  } cases[] = {
      // The token time: a 12-hour clock without a day-half marker.
      {Utc(2024, 3, 5, 13, 7, 9), "yyyy/MM/dd - hh:mm:ss", "2024/03/05 - 01:07:09"},
      {Utc(2024, 3, 5, 0, 30, 0), "yyyy/MM/dd - hh:mm:ss", "2024/03/05 - 12:30:00"},
      {Utc(2024, 3, 5, 12, 0, 0), "yyyy/MM/dd - hh:mm:ss", "2024/03/05 - 12:00:00"},
      {Utc(2024, 3, 5, 13, 7, 9), "HH:mm:ss", "13:07:09"},
      {Utc(2024, 3, 5, 13, 7, 9), "dddd, MMMM d, yyyy h:mm tt", "Tuesday, March 5, 2024 1:07 PM"},
      {Utc(2024, 3, 5, 9, 7, 9, 45), "H:m:s.fff t", "9:7:9.045 A"},
      {Utc(2024, 3, 5, 9, 7, 9, 40), "ss.FFF", "09.04"},
      {Utc(2024, 3, 5, 9, 7, 9), "ss.FFF", "09"},
      {Utc(2024, 3, 5), "'day' d \\o\\f M", "day 5 of 3"},
      {Utc(2024, 3, 5), "yy y yyyyy", "24 24 02024"},
      {Utc(2024, 3, 5), "K", "Z"},
      {Wall(2024, 3, 5), "K", ""},
      {Wall(2024, 3, 5).AsLocal(-TimeSpan(4, 0, 0)), "z zz zzz K", "-4 -04 -04:00 -04:00"},
  };
  // An F fraction drops trailing zeros: 40 ms gives .04, and zero takes the point away too. K
  // writes Z for UTC, nothing for a reading without an offset and otherwise the offset. Quotes and
  // backslashes keep letters from being read as fields.
  for (const Case& c : cases) EXPECT_EQ(c.time.Format(c.pattern), c.text) << c.pattern;
}

TEST(DateTimeTest, GameClockCountsWallClockSecondsFrom2018February2) {
  EXPECT_EQ(DateTime::GameClockSeconds(Wall(2018, 2, 2)), 0.0);
  EXPECT_EQ(DateTime::GameClockSeconds(Wall(2018, 2, 3, 0, 0, 1)), 86401.0);
  EXPECT_EQ(DateTime::GameClockSeconds(Wall(2018, 2, 1, 23, 59, 59)), -1.0);
  EXPECT_EQ(DateTime::GameClockSeconds(Wall(2018, 2, 2, 0, 0, 1, 500)), 1.5);
  EXPECT_EQ(DateTime::GameClockStamp(Wall(2018, 2, 2, 0, 10, 1)), 601);
  EXPECT_EQ(DateTime::GameClockStamp(Wall(2018, 2, 2, 0, 0, 0, 900)), 0);  // toward zero
  // This is -0.9 s, which truncates to 0. The stamp rounds toward zero, while Unix milliseconds
  // round down.
  EXPECT_EQ(DateTime::GameClockStamp(Wall(2018, 2, 1, 23, 59, 59, 100)), 0);
  // 11656 days of 86400 seconds.
  EXPECT_EQ(DateTime::GameClockStamp(Wall(2050, 1, 1)), 1007078400);
  // The wall clock counts, not the instant: the same reading in any zone gives the same value.
  DateTime reading = Wall(2024, 6, 1, 12, 0, 0);
  EXPECT_EQ(DateTime::GameClockStamp(reading.AsLocal(TimeSpan(9, 0, 0))),
            DateTime::GameClockStamp(reading.AsLocal(-TimeSpan(5, 0, 0))));
  // One second before the stamp would overflow, and beyond both ends.
  EXPECT_EQ(DateTime::GameClockStamp(Wall(2086, 2, 20, 3, 14, 7)),
            std::numeric_limits<int32_t>::max());
  // 2147483647 s is 24855 days, 3:14:07. The second before it must give one less, which shows that
  // the maximum above was computed and not clamped.
  EXPECT_EQ(DateTime::GameClockStamp(Wall(2086, 2, 20, 3, 14, 6)),
            std::numeric_limits<int32_t>::max() - 1);
  EXPECT_EQ(DateTime::GameClockStamp(Wall(2200, 1, 1)), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(DateTime::GameClockStamp(Wall(1900, 1, 1)), std::numeric_limits<int32_t>::min());
}
