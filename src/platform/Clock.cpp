/*
 * Implements the clocks: one reads the system, one shifts another clock's wall time, and one moves
 * only when told to. Wall time and monotonic time are kept apart throughout, so setting the wall
 * clock does not disturb measured durations. Times are counted in ticks of 100 nanoseconds.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace platform {

namespace {

using engine::DateTime;
using engine::TimeSpan;

class SystemClock final : public Clock {
 public:
  // Monotonic time counts from this moment, so its values only compare within one clock object.
  SystemClock() : start_(std::chrono::steady_clock::now()) {}

  DateTime UtcNow() const override { return DateTime::FromUtcTicks(UtcTicksNow()); }

  DateTime LocalNow() const override {
    // One reading for both, so the offset is the one in force at that instant.
    int64_t utcTicks = UtcTicksNow();
    TimeSpan offset = OffsetAt(utcTicks);
    return DateTime::FromUtcTicks(utcTicks).ToOffset(offset);
  }

  TimeSpan LocalOffset() const override { return OffsetAt(UtcTicksNow()); }

  TimeSpan Monotonic() const override {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return TimeSpan(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100);
  }

 private:
  static int64_t UtcTicksNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // Dividing by 100 turns nanoseconds into ticks: 1,500 ns become 15. Adding the Unix epoch's
    // tick count then moves the origin from 1970 to the one DateTime uses.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return ticks + DateTime::kUnixEpochTicks;
  }

  // The zone's offset at an instant, from the C library's zone rules.
  static TimeSpan OffsetAt(int64_t utcTicks) {
    // Back to whole Unix seconds, as the C library expects; the fraction is dropped.
    std::time_t seconds = static_cast<std::time_t>((utcTicks - DateTime::kUnixEpochTicks) /
                                                   TimeSpan::kTicksPerSecond);
    std::tm local{};
    // If the conversion fails, the offset is zero and local time equals UTC.
    if (localtime_r(&seconds, &local) == nullptr) return TimeSpan::Zero();
    // tm_gmtoff is in seconds east of UTC, daylight saving included: 3600 for one hour ahead.
    return DateTime::ClampOffset(TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff)));
  }

  std::chrono::steady_clock::time_point start_;
};

// Time that passes cannot be negative; a test asking for it has a mistake worth a line.
bool RefusedAsNegative(TimeSpan span, const char* what) {
  // A zero span is accepted; only a negative one is logged and refused.
  if (span >= TimeSpan::Zero()) return false;
  engine::Log::Warning(std::string("ManualClock: ") + what + " cannot go back (" + span.ToString() +
                       ")");
  return true;
}

// Both wall times move by the same shift, so the difference between them stays the base clock's
// offset. Monotonic time passes through unshifted.
class ShiftedClock final : public Clock {
 public:
  ShiftedClock(std::unique_ptr<Clock> base, TimeSpan shift)
      : base_(std::move(base)), shift_(shift) {}

  DateTime UtcNow() const override { return base_->UtcNow() + shift_; }
  DateTime LocalNow() const override { return base_->LocalNow() + shift_; }
  TimeSpan LocalOffset() const override { return base_->LocalOffset(); }
  TimeSpan Monotonic() const override { return base_->Monotonic(); }

 private:
  std::unique_ptr<Clock> base_;
  TimeSpan shift_;
};

}  // namespace

std::unique_ptr<Clock> CreateSystemClock() { return std::make_unique<SystemClock>(); }

std::unique_ptr<Clock> CreateShiftedClock(std::unique_ptr<Clock> base, TimeSpan shift) {
  return std::make_unique<ShiftedClock>(std::move(base), shift);
}

// The optional is dereferenced unchecked because the fixed date is a valid one.
ManualClock::ManualClock()
    : ManualClock(*DateTime::Create(2020, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc)) {}

ManualClock::ManualClock(DateTime utcNow, TimeSpan localOffset)
    : utcNow_(utcNow.ToUniversalTime()), localOffset_(DateTime::ClampOffset(localOffset)) {}

void ManualClock::Advance(TimeSpan span) {
  // A refused span returns before either clock moves, so the two cannot drift apart here.
  if (RefusedAsNegative(span, "time passing (use AdvanceUtc to set the wall clock back)")) return;
  utcNow_ += span;
  monotonic_ += span;
}

// Takes negative shifts too, and leaves monotonic time alone, as when a user changes the system
// time.
void ManualClock::AdvanceUtc(TimeSpan shift) { utcNow_ += shift; }

void ManualClock::SetUtcNow(DateTime now) { utcNow_ = now.ToUniversalTime(); }

void ManualClock::SetLocalOffset(TimeSpan offset) { localOffset_ = DateTime::ClampOffset(offset); }

// Moves elapsed time while the wall clock stands still.
void ManualClock::AdvanceMonotonic(TimeSpan span) {
  if (RefusedAsNegative(span, "the monotonic clock")) return;
  monotonic_ += span;
}

}  // namespace platform
