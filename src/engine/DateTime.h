#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time in 100-nanosecond ticks. Arithmetic saturates at the ends of the range
// instead of wrapping. Components (Days, Hours, ...) are truncated toward zero and carry the
// span's sign, so -90 s has Minutes() == -1 and Seconds() == -30.
class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10000;
  static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  static TimeSpan FromMilliseconds(int64_t milliseconds);
  // From a count in the given unit, rounded to the nearest tick; NaN is zero.
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);
  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  constexpr int Milliseconds() const {
    return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
  }
  double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }
  // Whole milliseconds, truncated toward zero.
  constexpr int64_t WholeMilliseconds() const { return ticks_ / kTicksPerMillisecond; }

  TimeSpan Duration() const;  // the absolute value
  TimeSpan operator-() const;
  friend TimeSpan operator+(TimeSpan a, TimeSpan b);
  friend TimeSpan operator-(TimeSpan a, TimeSpan b);
  TimeSpan& operator+=(TimeSpan b) { return *this = *this + b; }
  TimeSpan& operator-=(TimeSpan b) { return *this = *this - b; }
  friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

  // The standard text: "[-][d.]hh:mm:ss[.fffffff]", the fraction only when there is one:
  // "02:00:05", "1.02:00:00", "-00:01:30", "00:00:01.5000000".
  std::string ToString() const;
  // Two-digit hour (0-23), minute and second components, "07:05:09"; whole days and the sign are
  // not shown.
  std::string ToHoursMinutesSeconds() const;
  // A count-down of whole seconds as minutes and seconds: minutes without padding from ten minutes
  // on, otherwise with a leading zero; seconds always two digits. 125 -> "02:05", 600 -> "10:00",
  // 6000 -> "100:00".
  static std::string MinutesSecondsText(int totalSeconds);

 private:
  int64_t ticks_ = 0;
};

enum class DateTimeKind {
  Unspecified,  // a plain calendar reading with no zone; taken as UTC where an instant is needed
  Utc,
  Local,  // a wall-clock reading with a known offset from UTC
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic
// Gregorian), from 0001-01-01 to 9999-12-31 23:59:59.9999999, with a kind and, for local
// readings, the offset from UTC (whole minutes, at most 14 hours either way). The components and
// the texts read the wall clock; comparisons, differences and Unix times use the instant (the
// wall clock minus the offset). Adding a span saturates at the ends of the range. Pure values: the
// current time comes from platform::Clock.
class DateTime {
 public:
  static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kUnixEpochTicks = 621355968000000000;

  constexpr DateTime() = default;  // 0001-01-01 00:00:00, unspecified

  // No value for a date or time that does not exist (month 13, 29 February of a common year,
  // hour 24...).
  static std::optional<DateTime> Create(int year, int month, int day, int hour = 0, int minute = 0,
                                        int second = 0, int millisecond = 0,
                                        DateTimeKind kind = DateTimeKind::Unspecified);
  // Ticks are clamped into the valid range.
  static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUtcTicks(int64_t utcTicks) { return FromTicks(utcTicks, DateTimeKind::Utc); }
  // A local reading: wall-clock ticks with their offset from UTC.
  static DateTime FromLocalTicks(int64_t wallTicks, TimeSpan offset);
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return FromTicks(kMaxTicks); }
  // An offset as a DateTime keeps it: whole minutes, within 14 hours either way.
  static TimeSpan ClampOffset(TimeSpan offset);

  // Milliseconds since 1970-01-01T00:00:00Z. From: no value outside the representable years;
  // the result is UTC. To: whole milliseconds of the instant, rounded toward the past.
  static std::optional<DateTime> FromUnixMilliseconds(int64_t milliseconds);
  int64_t ToUnixMilliseconds() const;
  // The same as decimal text ("784887151000"); no value for a text that is not a whole number in
  // range, an empty one included.
  static std::optional<DateTime> ParseUnixMilliseconds(std::string_view text);
  std::string ToUnixMillisecondsText() const;

  // The HTTP Date header, "Tue, 15 Nov 1994 08:12:31 GMT", exactly: the day name must be the
  // date's, names in their usual capitalisation, two-digit day, four-digit year, single spaces,
  // "GMT" and nothing else around it. The result is UTC.
  static std::optional<DateTime> ParseHttpDate(std::string_view text);
  std::string ToHttpDate() const;  // of the instant, in UTC

  // The game's own clock: seconds from 2018-02-02 00:00:00 to this reading, on the wall clock
  // (no zone), as the game passes the device's local now. The stamp is the same truncated toward
  // zero to an int32, saturating.
  static double GameClockSeconds(const DateTime& wallClock);
  static int32_t GameClockStamp(const DateTime& wallClock);

  int64_t Ticks() const { return ticks_; }  // the wall clock
  int64_t UtcTicks() const;                 // the instant
  DateTimeKind Kind() const { return kind_; }
  TimeSpan Offset() const;  // zero unless local

  DateTime ToUniversalTime() const;          // the same instant, UTC
  DateTime ToOffset(TimeSpan offset) const;  // the same instant, local with the given offset
  DateTime AsLocal(TimeSpan offset) const;   // the same wall clock, read as local at that offset

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  DayOfWeek GetDayOfWeek() const;
  int DayOfYear() const;
  DateTime Date() const;       // midnight of the same day, same kind and offset
  TimeSpan TimeOfDay() const;  // since midnight

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  TimeSpan operator-(const DateTime& other) const;  // between the instants
  // Instants compare: 10:00 at +02:00 equals 08:00 UTC.
  bool operator==(const DateTime& other) const { return UtcTicks() == other.UtcTicks(); }
  std::strong_ordering operator<=>(const DateTime& other) const {
    return UtcTicks() <=> other.UtcTicks();
  }

  // The default text, "MM/dd/yyyy HH:mm:ss" ("11/15/1994 08:12:31").
  std::string ToString() const;
  // The default text of a reading with its offset, "MM/dd/yyyy HH:mm:ss zzz"
  // ("11/15/1994 08:12:31 +00:00"); UTC and unspecified readings show +00:00.
  std::string ToStringWithOffset() const;
  // A custom pattern in the fixed culture. Tokens: d dd ddd dddd, M MM MMM MMMM, y yy yyy...,
  // h hh (12-hour), H HH, m mm, s ss, f.. fffffff, F.. FFFFFFF, t tt, z zz zzz, K; '/' and ':'
  // stand for themselves; text in single or double quotes and a character after a backslash are
  // literal; any other character is copied. "yyyy/MM/dd - hh:mm:ss" gives "2024/03/05 - 01:07:09"
  // at 13:07:09.
  std::string Format(std::string_view pattern) const;

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
  int offsetMinutes_ = 0;
};

}  // namespace engine
