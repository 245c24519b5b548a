#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Which change count of the record a field moves on: the money changes with nearly every payment,
// the rest only with upgrades, openings and loads, so a reader of the rest is not woken by money.
enum class StatsPart : uint8_t { Floors, Money };

// The record's change counts, one per part. They only ever rise (nothing resets them: a count
// that went back could equal one a reader saw before a change), so a reader that keeps the count
// of its last pass knows that nothing it reads changed while the count is the same.
class StatsChanges {
 public:
  static uint64_t Count(StatsPart part) { return counts_[static_cast<size_t>(part)]; }

 private:
  template <class, StatsPart>
  friend class StatsField;
  static void Note(StatsPart part) { ++counts_[static_cast<size_t>(part)]; }
  static inline uint64_t counts_[2] = {};
};

// A field of the record whose every change moves its part's count on. It reads as the plain value;
// a write goes through assignment (or += and -=), so no code can change the value and leave the
// count behind: a mutable reference to the value is never handed out. Writing the value it already
// holds (bit for bit, for floating-point fields) is no change. Constructing or copying one is no
// change either: a copy is another record.
template <class T, StatsPart Part = StatsPart::Floors>
class StatsField {
 public:
  StatsField() = default;
  StatsField(T value) : value_(std::move(value)) {}  // NOLINT: reads and writes as a plain T
  StatsField(const StatsField& o) = default;

  StatsField& operator=(const StatsField& o) { return *this = o.value_; }
  StatsField& operator=(const T& value) {
    if (!Same(value, value_)) {
      value_ = value;
      StatsChanges::Note(Part);
    }
    return *this;
  }
  StatsField& operator=(T&& value) {
    if (!Same(value, value_)) {
      value_ = std::move(value);
      StatsChanges::Note(Part);
    }
    return *this;
  }
  template <class U>
  requires std::is_arithmetic_v<T> StatsField& operator+=(U d) {
    return *this = static_cast<T>(value_ + d);
  }
  template <class U>
  requires std::is_arithmetic_v<T> StatsField& operator-=(U d) {
    return *this = static_cast<T>(value_ - d);
  }

  operator const T&() const { return value_; }  // NOLINT
  operator std::string_view() const             // NOLINT
      requires std::is_same_v<T, std::string> {
    return value_;
  }
  const T& get() const { return value_; }

  friend std::ostream& operator<<(std::ostream& out, const StatsField& f) {
    return out << f.value_;
  }

  // Numbers compare through the plain value; texts compare and join as texts do.
  friend bool operator==(const StatsField& a,
                         const std::string& b) requires std::is_same_v<T, std::string> {
    return a.value_ == b;
  }
  friend bool operator==(const StatsField& a,
                         const StatsField& b) requires std::is_same_v<T, std::string> {
    return a.value_ == b.value_;
  }
  friend std::string operator+(const StatsField& a,
                               const char* b) requires std::is_same_v<T, std::string> {
    return a.value_ + b;
  }
  friend std::string operator+(const char* a,
                               const StatsField& b) requires std::is_same_v<T, std::string> {
    return a + b.value_;
  }
  friend std::string operator+(const StatsField& a,
                               const std::string& b) requires std::is_same_v<T, std::string> {
    return a.value_ + b;
  }
  friend std::string operator+(const std::string& a,
                               const StatsField& b) requires std::is_same_v<T, std::string> {
    return a + b.value_;
  }

 private:
  // Bit for bit for floating point (through memcmp: the web toolchain's library has no
  // std::bit_cast).
  static bool Same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>)
      return std::memcmp(&a, &b, sizeof(T)) == 0;
    else
      return a == b;
  }

  T value_{};
};
