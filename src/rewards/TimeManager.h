#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Singleton.h"
#include "engine/Task.h"

namespace platform {
class Clock;
}

// A clock for the reward features that the player cannot move by setting the device's clock.
// Once per start it sends one web request (through the scene's outside services) and reads the
// current UTC time from the response's Date header; from then on it advances that time every
// frame by the monotonic clock. Reward deadlines are kept in the save as Unix milliseconds and
// compared with this network time. A found singleton: the first lookup (at its creation) starts
// the request; a second TimeManager destroys itself.
//
// Network time is available when `isInternetTimeExist` is true and `internetTime` has a value.
// A request without an answer after `timeoutSeconds` counts as a network error; its late answer
// is ignored. Without network time nothing that needs it is saved, and the run says once that the
// timed rewards wait for a connection.
class TimeManager : public engine::Component, public engine::FoundSingleton<TimeManager> {
 public:
  // --- scene settings ---
  std::string serverUrl;
  float timeoutSeconds = 10;

  // --- state ---
  std::optional<engine::DateTime> internetTime;  // UTC
  bool isInternetTimeExist = false;
  bool isHaveInternet = false;
  // Device local now minus network time at the moment of the fetch, whole seconds.
  engine::TimeSpan currentTimeDif;
  // The run's request failed (network error, time-out or no usable Date header).
  bool fetchFailed = false;

  // The nested holders of key names and the daily reward's helpers.
  struct DailyReward {
    static constexpr const char* LastRewardDateTime = "Last Reward Date Time";
    // The next daily reward opens a day after network now.
    static void Time_DailyTaken();
    // A reward is open at once: the key a day before network now.
    static void Time_BackTo_ForFirstTime();
    // The next reward opens 5 seconds after network now.
    static void Time_TestDebugSetActive();
    static engine::DateTime Time_GetBackTo();
    // Network time has reached the key (a missing key counts as reached).
    static bool Is24HoursLeft();
    // Time still to wait (hours to seconds, days dropped); never negative.
    static engine::TimeSpan GetCurrentTimeDifference();
  };
  struct Example {
    static constexpr const char* ExampleKey = "ExampleKeyTime";
  };

  // --- queries ---
  static bool IsDateExist(std::string_view key);
  bool IsNetDateReached(std::string_view key) const;
  bool IsLocalDateReached(std::string_view key) const;
  // Equal counts as reached.
  bool IsNetTimeMoreThanSavedValue(std::string_view key) const;
  bool IsCurrentTimeMoreThanSavedValue(std::string_view key) const;
  // isCurrentMore: network now minus the stored time; otherwise the stored time minus network
  // now. Built from the difference's hours, minutes and seconds alone (days dropped). Zero
  // without network time.
  engine::TimeSpan GetTimeDifference(std::string_view key, bool isCurrentMore) const;
  // GetTimeDifference plus currentTimeDif, never negative, whole seconds: the count-down labels.
  engine::TimeSpan GetDifference(std::string_view key, bool isCurrentMore = false) const;
  static engine::DateTime GetExact(std::string_view key) { return DTOLoad(key); }
  const std::optional<engine::DateTime>& GetCurrentTime() const { return internetTime; }
  static std::string StrLoad(std::string_view key);
  // The stored time; year 1 (always past) for a missing or empty key.
  static engine::DateTime DTOLoad(std::string_view key);
  // Network time plus `add` as Unix-millisecond text; nothing ("null time" logged) without it.
  std::optional<std::string> ToStrInternetTime(engine::TimeSpan add) const;
  // Network time cut to whole milliseconds (the epoch without network time).
  engine::DateTime ToDTONetTimeAsUnixTime() const;
  engine::DateTime ToDTOCurrentTimeAsUnixTime() const;
  bool IsReachable();
  bool IsReachableCache() const { return isHaveInternet; }
  // Whether network time is available.
  bool HasNetTime() const { return isInternetTimeExist && internetTime.has_value(); }

  // --- writes ---
  void SetAvailableIn(std::string_view key, engine::TimeSpan time, bool sinceCurrent);
  void SaveWithCurrentTime(std::string_view key, engine::TimeSpan add);
  void SaveWithCurrentTime(std::string_view key);
  void SaveWithNetTime(std::string_view key, engine::TimeSpan add);
  static void AddToExist(std::string_view key, engine::TimeSpan add);
  static void SaveWithSpecifiedValue(std::string_view key, const engine::DateTime& dto);
  static void SetAvailableExactTime(std::string_view key, const engine::DateTime& dt) {
    SaveWithSpecifiedValue(key, dt);
  }
  // Starts another fetch (no feature does).
  void GetInternetTime(std::function<void()> success, std::function<void()> fail);

  // --- diagnostics, in the default date-time text ---
  std::string CurrentTime() const;
  std::string CurrentInternetTime() const;
  std::string FreeSpinTime() const;
  std::string Hours24UTC() const;

  // The device's local now.
  engine::DateTime DeviceNow() const;

  void Awake() override { RegisterAtCreation(*this, true); }
  void InitSingleton() { Initialize(); }
  void Initialize();
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Task Fetch(std::function<void()> success, std::function<void()> fail);
  void Failed(const std::string& why, const std::function<void()>& fail);
  void UpdateState();
  int64_t MonotonicMicros() const;
  const platform::Clock* clock() const;

  // DTOLoad for the clocks asked every frame: the stored text is read each time, and parsed
  // again only when it is not the text last parsed for that key.
  engine::DateTime LoadTime(std::string_view key) const;

  int64_t stopwatchMicros_ = 0;  // the monotonic reading the stopwatch last restarted at
  bool noticeGiven_ = false;
  struct ParsedTime {
    std::string key, text;
    engine::DateTime at;
  };
  mutable std::vector<ParsedTime> parsedTimes_;
};
