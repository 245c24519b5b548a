/*
 * Does calendar and duration arithmetic on 64-bit tick counts, ten thousand to the millisecond.
 * Span arithmetic saturates at the ends of the 64-bit range instead of wrapping, and dates are
 * clamped between the start of year 1 and kMaxTicks. A local time holds its wall clock reading
 * plus an offset in minutes; UtcTicks takes the offset off where the instant matters, as in
 * differences and Unix time. Calendar fields are worked out from the ticks through CivilFromDays,
 * while Create goes the other way through TicksOfDate.
 */
#include "engine/DateTime.h"

#include <cmath>

#include "engine/NumberFormat.h"

namespace engine {

namespace {

// Limit for offsets on both sides of UTC, applied by ClampOffset.
constexpr int64_t kMaxOffsetMinutes = 14 * 60;
constexpr int64_t kUnixEpochMilliseconds = DateTime::kUnixEpochTicks / 10000;
// The earliest date is tick 0, so the lower limit is the epoch's own distance from year 1,
// negated.
constexpr int64_t kMinUnixMilliseconds = -kUnixEpochMilliseconds;
constexpr int64_t kMaxUnixMilliseconds = DateTime::kMaxTicks / 10000 - kUnixEpochMilliseconds;

// Indexed by the value of DayOfWeek, so Sunday must stay first.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbreviations[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
// ParseHttpDate turns an index here into a month by adding one, so the order matters for reading
// as well as writing.
constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A sum overflows only when both operands have the same sign, so the sign of b tells which end was
// passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
  return r;
}

// When a product overflows neither factor is zero, so the signs alone choose the end: unlike signs
// give the minimum.
int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
  return r;
}

// Days from 1970-01-01 of a proleptic Gregorian date, and back.
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from 1 March, so January and February belong to the year before and the leap
  // day comes last.
  y -= m <= 2;
  // Integer division rounds toward zero; the shift by 399 makes negative years round down, which
  // keeps yoe within 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day within the March-based year: 1 January gives (153 * 10 + 2) / 5 = 306, the days from March
  // to December.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01, era 4 and doe 135080 give 584388 + 135080
  // - 719468 = 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int year, month, day;
};

// Undoes DaysFromCivil step by step, using the same March-based years and 400-year eras.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term keeps the final day of an era,
  // 146096, in year 399 instead of 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Counts months from March as 0, so 10 and 11 are January and February, which belong to the next
  // civil year; the return line adds that one.
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

// Works out to -719162. Subtracting it makes 1 January of year 1 day 0, and so tick 0.
constexpr int64_t kDaysBeforeYearOne = DaysFromCivil(1, 1, 1);  // relative to 1970

constexpr int64_t TicksOfDate(int year, int month, int day) {
  return (DaysFromCivil(year, month, day) - kDaysBeforeYearOne) * TimeSpan::kTicksPerDay;
}

constexpr int64_t kGameClockEpochTicks = TicksOfDate(2018, 2, 2);

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1..12, since it indexes the table.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t ClampTicks(int64_t ticks, int64_t lo, int64_t hi) {
  return ticks < lo ? lo : (ticks > hi ? hi : ticks);
}

// Drops the sign, which OffsetText and TimeSpan::ToString write themselves. A longer number is not
// cut: 7 at width 2 gives "07", 123 stays "123".
std::string Padded(int64_t value, int width) {
  std::string s = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return s;
}

// The count is the number of z letters: -90 minutes gives "-1" for one, "-01" for two and "-01:30"
// for three.
std::string OffsetText(int offsetMinutes, int count) {
  std::string s(1, offsetMinutes < 0 ? '-' : '+');
  int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  if (count == 1) return s + std::to_string(magnitude / 60);
  s += Padded(magnitude / 60, 2);
  if (count >= 3) {
    s += ':';
    s += Padded(magnitude % 60, 2);
  }
  return s;
}

// Reads exactly `width` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, size_t pos, size_t width) {
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    // Signs and spaces are refused as well, so " 5" is not read as 5.
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Matches the exact case and returns -1 when no name fits.
int NameIndex(std::string_view name, const char* const* names, int count) {
  for (int i = 0; i < count; ++i)
    if (name == names[i]) return i;
  return -1;
}

}  // namespace

// --- TimeSpan --------------------------------------------------------------------------------

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
  // Milliseconds of any int arguments fit in 64 bits; only the step to ticks can overflow.
  int64_t ms = (((static_cast<int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 +
               milliseconds;
  ticks_ = SaturatingMul(ms, kTicksPerMillisecond);
}

TimeSpan TimeSpan::FromMilliseconds(int64_t milliseconds) {
  return TimeSpan(SaturatingMul(milliseconds, kTicksPerMillisecond));
}

namespace {
TimeSpan FromUnits(double count, double ticksPerUnit) {
  // NaN has no place in the range and counts as no time at all.
  if (std::isnan(count)) return TimeSpan::Zero();
  double ticks = count * ticksPerUnit;
  // As a double this constant rounds up to 2^63, one past the largest tick count, so >= is needed.
  // Both tests come before llround, whose result is undefined outside the range; infinities end
  // here too.
  if (ticks >= 9223372036854775807.0) return TimeSpan::MaxValue();
  if (ticks <= -9223372036854775808.0) return TimeSpan::MinValue();
  return TimeSpan(std::llround(ticks));
}
}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, kTicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, kTicksPerMinute); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, kTicksPerHour); }
TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, kTicksPerDay); }

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

// The minimum has no positive counterpart in 64 bits, so it becomes the maximum, one tick short.
// Duration relies on this.
TimeSpan TimeSpan::operator-() const { return TimeSpan(ticks_ == INT64_MIN ? INT64_MAX : -ticks_); }

TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(SaturatingAdd(a.ticks_, b.ticks_)); }

TimeSpan operator-(TimeSpan a, TimeSpan b) {
  int64_t r;
  // A difference overflows only when the signs differ, so a negative b means the result was too
  // large.
  if (__builtin_sub_overflow(a.ticks_, b.ticks_, &r)) r = b.ticks_ < 0 ? INT64_MAX : INT64_MIN;
  return TimeSpan(r);
}

std::string TimeSpan::ToString() const {
  // The magnitude is taken in unsigned arithmetic because negating the minimum would overflow. A
  // span of 90061.5 seconds reads "1.01:01:01.5000000".
  uint64_t t = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  uint64_t days = t / kTicksPerDay;
  t %= kTicksPerDay;
  std::string s = ticks_ < 0 ? "-" : "";
  if (days > 0) s += std::to_string(days) + ".";
  s += Padded(static_cast<int64_t>(t / kTicksPerHour), 2) + ":" +
       Padded(static_cast<int64_t>(t / kTicksPerMinute % 60), 2) + ":" +
       Padded(static_cast<int64_t>(t / kTicksPerSecond % 60), 2);
  uint64_t fraction = t % kTicksPerSecond;
  if (fraction > 0) {
    s += '.';
    // Seven digits because a second has ten million ticks; leading zeros must stay, or 1 tick
    // would read as a tenth of a second.
    s += Padded(static_cast<int64_t>(fraction), 7);
  }
  return s;
}

std::string TimeSpan::ToHoursMinutesSeconds() const {
  return Padded(Hours(), 2) + ":" + Padded(Minutes(), 2) + ":" + Padded(Seconds(), 2);
}

std::string TimeSpan::MinutesSecondsText(int totalSeconds) {
  if (totalSeconds < 0) totalSeconds = 0;  // a count-down that has run out shows zero
  // Minutes are not carried into hours: 3725 seconds gives "62:05".
  int minutes = totalSeconds / 60, seconds = totalSeconds % 60;
  return Padded(minutes, 2) + ":" + Padded(seconds, 2);
}

// --- DateTime --------------------------------------------------------------------------------

std::optional<DateTime> DateTime::Create(int year, int month, int day, int hour, int minute,
                                         int second, int millisecond, DateTimeKind kind) {
  // The month is tested before DaysInMonth is called, which needs a valid one for its table.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
    return std::nullopt;
  int64_t ticks =
      TicksOfDate(year, month, day) + TimeSpan(0, hour, minute, second, millisecond).Ticks();
  return FromTicks(ticks, kind);
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
  // A local time needs an offset, and none is given here, so it gets zero.
  if (kind == DateTimeKind::Local) return FromLocalTicks(ticks, TimeSpan::Zero());
  DateTime d;
  d.ticks_ = ClampTicks(ticks, 0, kMaxTicks);
  d.kind_ = kind;
  return d;
}

TimeSpan DateTime::ClampOffset(TimeSpan offset) {
  // Offsets are kept in whole minutes; the division drops any seconds toward zero.
  int64_t minutes = offset.Ticks() / TimeSpan::kTicksPerMinute;
  minutes = ClampTicks(minutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
  return TimeSpan(minutes * TimeSpan::kTicksPerMinute);
}

DateTime DateTime::FromLocalTicks(int64_t wallTicks, TimeSpan offset) {
  DateTime d;
  d.kind_ = DateTimeKind::Local;
  int64_t offsetTicks = ClampOffset(offset).Ticks();
  d.offsetMinutes_ = static_cast<int>(offsetTicks / TimeSpan::kTicksPerMinute);
  // Both the wall clock and the instant stay within the representable years.
  int64_t lo = offsetTicks > 0 ? offsetTicks : 0;
  // With an offset of -2 hours the instant is 2 hours later than the wall clock, so the wall clock
  // must stop 2 hours before kMaxTicks. A positive offset raises the lower limit in the same way.
  int64_t hi = offsetTicks < 0 ? kMaxTicks + offsetTicks : kMaxTicks;
  d.ticks_ = ClampTicks(wallTicks, lo, hi);
  return d;
}

std::optional<DateTime> DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  // Checked first, so the sum and product below cannot overflow.
  if (milliseconds < kMinUnixMilliseconds || milliseconds > kMaxUnixMilliseconds)
    return std::nullopt;
  return FromUtcTicks((milliseconds + kUnixEpochMilliseconds) * TimeSpan::kTicksPerMillisecond);
}

int64_t DateTime::ToUnixMilliseconds() const {
  // Divides before subtracting the epoch: the tick count is not negative, so a part of a
  // millisecond is rounded down before 1970 as well as after.
  return UtcTicks() / TimeSpan::kTicksPerMillisecond - kUnixEpochMilliseconds;
}

std::optional<DateTime> DateTime::ParseUnixMilliseconds(std::string_view text) {
  std::optional<int64_t> ms = ParseInt64(text);
  if (!ms) return std::nullopt;
  return FromUnixMilliseconds(*ms);
}

std::string DateTime::ToUnixMillisecondsText() const {
  return std::to_string(ToUnixMilliseconds());
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
  // "Tue, 15 Nov 1994 08:12:31 GMT": a fixed layout of 29 characters.
  constexpr std::string_view kLayout = "ddd, dd MMM yyyy HH:mm:ss GMT";
  if (text.size() != kLayout.size()) return std::nullopt;
  // Checks the punctuation and spaces of the layout; the names and digits are read below.
  for (size_t i : {3u, 4u, 7u, 11u, 16u, 19u, 22u, 25u})
    if (text[i] != kLayout[i]) return std::nullopt;
  if (text.substr(26) != "GMT") return std::nullopt;
  int dayName = NameIndex(text.substr(0, 3), kDayAbbreviations, 7);
  // An unknown name gives -1 + 1 = 0, which the test below refuses.
  int month = NameIndex(text.substr(8, 3), kMonthAbbreviations, 12) + 1;
  std::optional<int> day = Digits(text, 5, 2), year = Digits(text, 12, 4),
                     hour = Digits(text, 17, 2), minute = Digits(text, 20, 2),
                     second = Digits(text, 23, 2);
  if (dayName < 0 || month < 1 || !day || !year || !hour || !minute || !second) return std::nullopt;
  std::optional<DateTime> result =
      Create(*year, month, *day, *hour, *minute, *second, 0, DateTimeKind::Utc);
  // The weekday must agree with the date: 15 Nov 1994 is accepted with "Tue" and refused with any
  // other name.
  if (!result || static_cast<int>(result->GetDayOfWeek()) != dayName) return std::nullopt;
  return result;
}

std::string DateTime::ToHttpDate() const {
  // The quotes keep the M of GMT from being replaced by the month.
  return ToUniversalTime().Format("ddd, dd MMM yyyy HH:mm:ss 'GMT'");
}

// Uses the wall clock reading and ignores the offset, so one instant seen at two offsets gives two
// values. Midnight on 2018-02-03 gives 86400.
double DateTime::GameClockSeconds(const DateTime& wallClock) {
  return static_cast<double>(wallClock.Ticks() - kGameClockEpochTicks) / TimeSpan::kTicksPerSecond;
}

int32_t DateTime::GameClockStamp(const DateTime& wallClock) {
  // Whole seconds in integers: truncating the double could lose a second far from the epoch.
  int64_t seconds = (wallClock.Ticks() - kGameClockEpochTicks) / TimeSpan::kTicksPerSecond;
  // The 32-bit range covers about 68 years on either side of the epoch; beyond that the stamp
  // stays at the limit.
  return static_cast<int32_t>(ClampTicks(seconds, INT32_MIN, INT32_MAX));
}

// The wall clock is the instant plus the offset, so 14:00 at +02:00 is 12:00 UTC.
int64_t DateTime::UtcTicks() const {
  return ticks_ - static_cast<int64_t>(offsetMinutes_) * TimeSpan::kTicksPerMinute;
}

TimeSpan DateTime::Offset() const {
  return TimeSpan(static_cast<int64_t>(offsetMinutes_) * TimeSpan::kTicksPerMinute);
}

DateTime DateTime::ToUniversalTime() const { return FromUtcTicks(UtcTicks()); }

// Keeps the instant and moves the wall clock: 12:00 UTC at +2 hours becomes 14:00. The offset is
// clamped before it is added, so the reading and the stored offset agree.
DateTime DateTime::ToOffset(TimeSpan offset) const {
  TimeSpan clamped = ClampOffset(offset);
  return FromLocalTicks(UtcTicks() + clamped.Ticks(), clamped);
}

// Keeps the wall clock and changes the instant, unlike ToOffset: 12:00 at +2 hours stays 12:00,
// which is 10:00 UTC.
DateTime DateTime::AsLocal(TimeSpan offset) const { return FromLocalTicks(ticks_, offset); }

int DateTime::Year() const {
  return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay + kDaysBeforeYearOne).year;
}
int DateTime::Month() const {
  return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay + kDaysBeforeYearOne).month;
}
int DateTime::Day() const {
  return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay + kDaysBeforeYearOne).day;
}
int DateTime::Hour() const { return TimeOfDay().Hours(); }
int DateTime::Minute() const { return TimeOfDay().Minutes(); }
int DateTime::Second() const { return TimeOfDay().Seconds(); }
int DateTime::Millisecond() const { return TimeOfDay().Milliseconds(); }

// The result counts from Sunday as 0: day 6, the 7th of January in year 1, gives (6 + 1) % 7 = 0.
DayOfWeek DateTime::GetDayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
  int64_t days = ticks_ / TimeSpan::kTicksPerDay;
  // Counts from 1, so 1 February is 31 + 1 = 32.
  return static_cast<int>(days - TicksOfDate(Year(), 1, 1) / TimeSpan::kTicksPerDay) + 1;
}

DateTime DateTime::Date() const {
  DateTime d = *this;
  d.ticks_ -= ticks_ % TimeSpan::kTicksPerDay;
  // Goes through FromLocalTicks again because midnight of the very first day may lie before the
  // earliest instant its offset allows.
  return kind_ == DateTimeKind::Local ? FromLocalTicks(d.ticks_, Offset()) : d;
}

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

DateTime DateTime::operator+(TimeSpan span) const {
  // Saturates first, then the factory clamps to the valid dates, so a huge span ends at the first
  // or last date. Kind and offset are kept.
  int64_t ticks = SaturatingAdd(ticks_, span.Ticks());
  return kind_ == DateTimeKind::Local ? FromLocalTicks(ticks, Offset()) : FromTicks(ticks, kind_);
}

DateTime DateTime::operator-(TimeSpan span) const { return *this + -span; }

// Compares instants, not readings: 10:00 at +02:00 minus 08:00 UTC is zero.
TimeSpan DateTime::operator-(const DateTime& other) const {
  return TimeSpan(UtcTicks() - other.UtcTicks());
}

std::string DateTime::ToString() const { return Format("MM/dd/yyyy HH:mm:ss"); }

std::string DateTime::ToStringWithOffset() const { return Format("MM/dd/yyyy HH:mm:ss zzz"); }

// Reads the pattern as runs of one repeated letter, the run length choosing the form. Each case
// may change count, which is how far the scan then moves on.
std::string DateTime::Format(std::string_view pattern) const {
  const Civil civil = CivilFromDays(ticks_ / TimeSpan::kTicksPerDay + kDaysBeforeYearOne);
  const TimeSpan time = TimeOfDay();
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    size_t count = 1;
    while (i + count < pattern.size() && pattern[i + count] == c) ++count;
    switch (c) {
      case 'd':
        // One or two letters give the number, three the short name and more the full name; months
        // follow the same rule.
        if (count == 1 || count == 2)
          out += Padded(civil.day, static_cast<int>(count));
        else
          out += (count == 3 ? kDayAbbreviations : kDayNames)[static_cast<int>(GetDayOfWeek())];
        break;
      case 'M':
        if (count == 1 || count == 2)
          out += Padded(civil.month, static_cast<int>(count));
        else
          out += (count == 3 ? kMonthAbbreviations : kMonthNames)[civil.month - 1];
        break;
      case 'y':
        // For 2005, "y" gives 5, "yy" gives 05 and "yyyy" gives 2005.
        out += count <= 2 ? Padded(civil.year % 100, static_cast<int>(count))
                          : Padded(civil.year, static_cast<int>(count));
        break;
      case 'h': {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        int h12 = time.Hours() % 12;
        out += Padded(h12 == 0 ? 12 : h12, count >= 2 ? 2 : 1);
        break;
      }
      case 'H':
        out += Padded(time.Hours(), count >= 2 ? 2 : 1);
        break;
      case 'm':
        out += Padded(time.Minutes(), count >= 2 ? 2 : 1);
        break;
      case 's':
        out += Padded(time.Seconds(), count >= 2 ? 2 : 1);
        break;
      case 'f':
      case 'F': {
        size_t n = count > 7 ? 7 : count;
        // Cuts digits instead of rounding: .9999999 with "ff" gives 99, so the seconds never need
        // a carry.
        std::string fraction = Padded(time.Ticks() % TimeSpan::kTicksPerSecond, 7).substr(0, n);
        if (c == 'F') {
          while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
          // Takes back the point already written, so "ss.FFF" on a whole second ends without a
          // dangling dot.
          if (fraction.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += fraction;
        break;
      }
      case 't': {
        bool pm = time.Hours() >= 12;
        out += count == 1 ? (pm ? "P" : "A") : (pm ? "PM" : "AM");
        break;
      }
      case 'z':
        out += OffsetText(offsetMinutes_, count > 3 ? 3 : static_cast<int>(count));
        break;
      case 'K':
        // A time that is neither UTC nor local writes nothing here.
        for (size_t k = 0; k < count; ++k) {
          if (kind_ == DateTimeKind::Utc) out += 'Z';
          if (kind_ == DateTimeKind::Local) out += OffsetText(offsetMinutes_, 3);
        }
        break;
      case '\'':
      case '"': {
        count = 1;
        size_t j = i + 1;
        // Starts after the opening quote even if the run was longer, so two quotes in a row are an
        // empty literal. A backslash inside lets the closing quote be written as text.
        for (; j < pattern.size() && pattern[j] != c; ++j) {
          if (pattern[j] == '\\' && j + 1 < pattern.size()) ++j;
          out += pattern[j];
        }
        count = (j < pattern.size() ? j + 1 : j) - i;  // an unclosed quote runs to the end
        break;
      }
      case '\\':
        if (i + 1 < pattern.size()) out += pattern[i + 1];
        // Steps over the backslash and the escaped letter whatever the run length, so two
        // backslashes write one. At the end of the pattern this passes the end by one, which the
        // loop test allows.
        count = 2;
        break;
      case '%':
        count = 1;  // marks a one-letter pattern as custom; writes nothing
        break;
      default:
        // Other characters, such as slashes and colons, are copied as they stand for the whole
        // run.
        out.append(count, c);
        break;
    }
    i += count;
  }
  return out;
}

}  // namespace engine
