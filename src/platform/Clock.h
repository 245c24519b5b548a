#pragma once

#include <memory>

#include "engine/DateTime.h"

namespace platform {

// The device's clocks, the one place the game reads the current time. Wall-clock readings can
// jump (the player may change the device clock or its zone); the monotonic reading never goes
// back and keeps running while the application is in the background.
class Clock {
 public:
  virtual ~Clock() = default;

  // Now as UTC.
  virtual engine::DateTime UtcNow() const = 0;
  // Now on the device's wall clock, with its offset from UTC at this moment.
  virtual engine::DateTime LocalNow() const = 0;
  // The device's current offset from UTC (whole minutes).
  virtual engine::TimeSpan LocalOffset() const = 0;
  // Time elapsed since an arbitrary start, for measuring intervals.
  virtual engine::TimeSpan Monotonic() const = 0;
};

// The operating system's clocks; the monotonic reading starts at zero when the clock is made.
std::unique_ptr<Clock> CreateSystemClock();

// `base` with its wall clock moved by `shift` (a device whose clock is set that far ahead, or
// behind with a negative shift); its zone offset and its monotonic reading are base's own.
std::unique_ptr<Clock> CreateShiftedClock(std::unique_ptr<Clock> base, engine::TimeSpan shift);

// A clock for tests that moves only when told to. Advance models real time passing (the wall
// clock and the monotonic clock move together); AdvanceUtc, SetUtcNow and SetLocalOffset model
// the device clock or zone being changed (only the wall clock moves); AdvanceMonotonic moves only
// the monotonic clock.
class ManualClock final : public Clock {
 public:
  // Starts at 2020-01-01 00:00:00 UTC, offset zero, monotonic zero.
  ManualClock();
  explicit ManualClock(engine::DateTime utcNow,
                       engine::TimeSpan localOffset = engine::TimeSpan::Zero());

  engine::DateTime UtcNow() const override { return utcNow_; }
  engine::DateTime LocalNow() const override { return utcNow_.ToOffset(localOffset_); }
  engine::TimeSpan LocalOffset() const override { return localOffset_; }
  engine::TimeSpan Monotonic() const override { return monotonic_; }

  // Time passing; a negative span is refused with a logged warning.
  void Advance(engine::TimeSpan span);
  // The wall clock alone, either way.
  void AdvanceUtc(engine::TimeSpan shift);
  void SetUtcNow(engine::DateTime now);  // any kind: its instant is taken
  // Kept as a DateTime keeps it: whole minutes, at most 14 hours either way.
  void SetLocalOffset(engine::TimeSpan offset);
  // The monotonic clock alone; a negative span is refused with a logged warning.
  void AdvanceMonotonic(engine::TimeSpan span);

 private:
  engine::DateTime utcNow_;
  engine::TimeSpan localOffset_;
  engine::TimeSpan monotonic_;
};

}  // namespace platform
