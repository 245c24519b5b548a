/*
 * Keeps a network clock and stores and compares reward deadlines against it. Initialize starts
 * Fetch, which sends the request, waits for the answer or the time limit, and either sets
 * internetTime and the device offset or goes through Failed, which empties internetTime. Update
 * then moves internetTime on by the monotonic clock. Deadlines go through PrefsStore as
 * Unix-millisecond text: the write methods need network time when they count from now, and the
 * queries read the text back through LoadTime or DTOLoad, where a missing or unreadable text
 * becomes the earliest time and so counts as long past.
 */
#include "rewards/TimeManager.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Scene.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/OutsideServices.h"
#include "platform/Reachability.h"
#include "state/PrefsStore.h"
#include "state/StatsKeys.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

// Hours, minutes and seconds of a span, its days and fraction dropped.
TimeSpan HoursMinutesSeconds(TimeSpan d) { return TimeSpan(d.Hours(), d.Minutes(), d.Seconds()); }

}  // namespace

// --- the fetch ----------------------------------------------------------------------------------

const platform::Clock* TimeManager::clock() const { return scene().Service<platform::Clock>(); }

DateTime TimeManager::DeviceNow() const {
  if (const platform::Clock* c = clock()) return c->LocalNow();
  // Without a clock service the system clock is created once, on the first call that needs it, and
  // kept for later ones.
  static const std::unique_ptr<platform::Clock> system = platform::CreateSystemClock();
  return system->LocalNow();
}

int64_t TimeManager::MonotonicMicros() const {
  // Ten ticks make a microsecond: 25,000,000 ticks give 2,500,000, or 2.5 s. The starting point
  // does not matter, because only differences between readings are used.
  if (const platform::Clock* c = clock()) return c->Monotonic().Ticks() / 10;
  return time().realtimeMicros;
}

void TimeManager::Initialize() {
  isInternetTimeExist = false;
  SetEnabled(true);
  UpdateState();
  StartTask(Fetch({}, {}));
}

void TimeManager::GetInternetTime(std::function<void()> success, std::function<void()> fail) {
  StartTask(Fetch(std::move(success), std::move(fail)));
}

// The callbacks are taken by value because the coroutine goes on after its caller has returned;
// references could then point to functions that are gone.
engine::Task TimeManager::Fetch(std::function<void()> success, std::function<void()> fail) {
  auto* outside = scene().Service<platform::OutsideServices>();
  platform::HttpClient* http = outside ? outside->http : nullptr;
  if (!http || serverUrl.empty()) {
    Failed(http ? "no time server is set" : "this run makes no web requests", fail);
    co_return;
  }
  // Shared with the response handler, which may run after this coroutine has given up; a late
  // answer then lands in storage that still exists and is read by nobody.
  auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
  platform::HttpRequest request;
  request.url = serverUrl;
  request.timeoutSeconds = timeoutSeconds;
  http->Send(std::move(request), [answer](const platform::HttpResponse& r) { *answer = r; });
  // A hung connection must not keep the run waiting: past the time-out the request counts as a
  // network error, whatever the web back-end does.
  const int64_t started = MonotonicMicros();
  const int64_t limit = std::llround(static_cast<double>(timeoutSeconds) * 1e6);
  // A named condition: a lambda temporary with captures inside the co_await expression is
  // destroyed twice by the compiler this project builds with.
  std::function<bool()> answeredOrLate = [this, answer, started, limit] {
    return answer->has_value() || MonotonicMicros() - started >= limit;
  };
  co_await engine::Until(answeredOrLate);
  if (!answer->has_value()) {
    Failed("no answer from " + serverUrl + " within " + engine::ToText(timeoutSeconds) + " s",
           fail);
    co_return;
  }
  const platform::HttpResponse& response = **answer;
  if (response.networkError) {
    Failed(response.error.empty() ? "the request failed" : response.error, fail);
    co_return;
  }
  // An HTTP error status still carries the server's time.
  std::optional<DateTime> date = DateTime::ParseHttpDate(response.Header("date"));
  if (!date) {
    Failed("the answer of " + serverUrl + " has no Date header in the HTTP form", fail);
    co_return;
  }
  internetTime = *date;
  engine::Log::Info("Global UTC time: " + internetTime->ToStringWithOffset());
  isInternetTimeExist = true;
  fetchFailed = false;
  TimeSpan d = DeviceNow() - *internetTime;
  // The fraction is dropped: a device 3.4 s ahead gives a difference of 3 s.
  currentTimeDif = TimeSpan(d.Days(), d.Hours(), d.Minutes(), d.Seconds());
  // The stopwatch restarts together with the new time; otherwise the next Update would add the
  // time that passed before the fetch as well.
  stopwatchMicros_ = MonotonicMicros();
  // Called last, so the callback finds the time, the flags and the stopwatch set.
  if (success) success();
}

void TimeManager::Failed(const std::string& why, const std::function<void()>& fail) {
  engine::Log::Warning("NETWORK ERROR: " + why);
  // With the value gone, Update stops and the comparisons with network time answer false, even
  // when an earlier fetch had succeeded.
  internetTime.reset();
  fetchFailed = true;
  if (!noticeGiven_) {
    noticeGiven_ = true;
    engine::Log::Warning(
        "No network time in this run: the daily rewards, the time gifts and the roulette's free "
        "spins wait for a start with a connection; the game plays on.");
  }
  // Initialize passes empty functions, and calling an empty std::function throws.
  if (fail) fail();
}

void TimeManager::Update() {
  if (!isInternetTimeExist || !internetTime) return;
  // Whole milliseconds are added and the rest carried to the next frame, so network time keeps
  // pace with the monotonic clock however short the frames are.
  int64_t now = MonotonicMicros();
  // With 16,700 microseconds per frame, the first frame adds 16 ms and leaves 700; the next counts
  // 17,400, adds 17 ms and leaves 400.
  int64_t wholeMs = (now - stopwatchMicros_) / 1000;
  // Under a millisecond the stopwatch stays untouched, so the short frames add up.
  if (wholeMs <= 0) return;
  *internetTime += TimeSpan::FromMilliseconds(wholeMs);
  stopwatchMicros_ += wholeMs * 1000;
}

void TimeManager::OnApplicationPause(bool paused) {
  // Coming back refreshes only the reachability flag; no new time is fetched.
  if (!paused) UpdateState();
}

void TimeManager::UpdateState() {
  auto* outside = scene().Service<platform::OutsideServices>();
  isHaveInternet = outside && outside->reachability && outside->reachability->IsReachable();
}

bool TimeManager::IsReachable() {
  UpdateState();
  return isHaveInternet;
}

// --- queries ------------------------------------------------------------------------------------

bool TimeManager::IsDateExist(std::string_view key) { return PrefsStore::HasKey(key); }

bool TimeManager::IsNetDateReached(std::string_view key) const {
  // A missing key answers false here, while IsNetTimeMoreThanSavedValue alone would take it as
  // long past and, with network time, answer true.
  return IsDateExist(key) && IsNetTimeMoreThanSavedValue(key);
}

bool TimeManager::IsLocalDateReached(std::string_view key) const {
  return IsDateExist(key) && IsCurrentTimeMoreThanSavedValue(key);
}

bool TimeManager::IsNetTimeMoreThanSavedValue(std::string_view key) const {
  if (!internetTime) return false;
  return *internetTime - LoadTime(key) >= TimeSpan::Zero();
}

bool TimeManager::IsCurrentTimeMoreThanSavedValue(std::string_view key) const {
  return DeviceNow() - DTOLoad(key) >= TimeSpan::Zero();
}

TimeSpan TimeManager::GetTimeDifference(std::string_view key, bool isCurrentMore) const {
  if (!internetTime) return TimeSpan::Zero();
  DateTime now = ToDTONetTimeAsUnixTime();
  DateTime stored = LoadTime(key);
  // A moment 26 h 10 min ahead gives 2 h 10 min. The result can be negative when the moment has
  // passed, so the callers clamp it.
  return HoursMinutesSeconds(isCurrentMore ? now - stored : stored - now);
}

TimeSpan TimeManager::GetDifference(std::string_view key, bool isCurrentMore) const {
  TimeSpan d = GetTimeDifference(key, isCurrentMore) + currentTimeDif;
  if (d < TimeSpan::Zero()) return TimeSpan::Zero();
  return TimeSpan::FromTicks(d.Ticks() - d.Ticks() % TimeSpan::kTicksPerSecond);
}

std::string TimeManager::StrLoad(std::string_view key) { return PrefsStore::GetString(key, ""); }

DateTime TimeManager::DTOLoad(std::string_view key) {
  std::string text = StrLoad(key);
  if (text.empty()) return DateTime::MinValue();
  if (std::optional<DateTime> t = DateTime::ParseUnixMilliseconds(text)) return *t;
  engine::Log::Warning("TimeManager: the time under '" + std::string(key) + "' ('" + text +
                       "') is not Unix milliseconds; it reads as long past");
  return DateTime::MinValue();
}

// Keeps one entry per key. An unchanged text returns the parsed time directly; a changed one is
// parsed and overwrites its entry, so a write under the key shows at the next call without any
// notice to this cache.
DateTime TimeManager::LoadTime(std::string_view key) const {
  std::string text = StrLoad(key);
  ParsedTime* slot = nullptr;
  for (ParsedTime& p : parsedTimes_)
    if (p.key == key) {
      if (p.text == text) return p.at;
      slot = &p;
    }
  std::optional<DateTime> at = text.empty() ? std::nullopt : DateTime::ParseUnixMilliseconds(text);
  // Such texts are not cached, so an unreadable one is parsed and warned about again on each call.
  if (!at) return DTOLoad(key);  // long past, with its warning for a text that does not parse
  if (!slot) slot = &parsedTimes_.emplace_back(ParsedTime{std::string(key), {}, {}});
  slot->text = std::move(text);
  slot->at = *at;
  return *at;
}

std::optional<std::string> TimeManager::ToStrInternetTime(TimeSpan add) const {
  if (!internetTime) {
    engine::Log::Info("null time");
    return std::nullopt;
  }
  return (*internetTime + add).ToUnixMillisecondsText();
}

DateTime TimeManager::ToDTONetTimeAsUnixTime() const {
  int64_t ms = internetTime ? internetTime->ToUnixMilliseconds() : 0;
  return DateTime::FromUnixMilliseconds(ms).value_or(DateTime::MinValue());
}

DateTime TimeManager::ToDTOCurrentTimeAsUnixTime() const {
  return DateTime::FromUnixMilliseconds(DeviceNow().ToUnixMilliseconds())
      .value_or(DateTime::MinValue());
}

// --- writes -------------------------------------------------------------------------------------

void TimeManager::SetAvailableIn(std::string_view key, TimeSpan time, bool sinceCurrent) {
  engine::Log::Info("SetAvailableIn " + time.ToString());
  // With 12:00 stored, 15:00 now and a span of 1 h, sinceCurrent gives 16:00 and its absence
  // 13:00. A missing key counts from now, as there is no moment to add to.
  if (!IsDateExist(key) || sinceCurrent)
    SaveWithCurrentTime(key, time);
  else
    AddToExist(key, time);
}

void TimeManager::SaveWithCurrentTime(std::string_view key, TimeSpan add) {
  engine::Log::Info("SaveWithCurrentTime " + std::string(key) + " " + add.ToString());
  // Without network time nothing is stored: every reader takes a missing key as no time.
  if (std::optional<std::string> text = ToStrInternetTime(add))
    PrefsStore::SetString(key, *text);
  else
    engine::Log::Error("Your value " + std::string(key) + " cant be saved until you get net time!");
}

void TimeManager::SaveWithCurrentTime(std::string_view key) {
  if (isInternetTimeExist && internetTime) {
    PrefsStore::SetString(key, internetTime->ToUnixMillisecondsText());
    return;
  }
  engine::Log::Error(
      "You are trying to use net time while it's not available yet! Or network is not "
      "reachable!");
}

void TimeManager::SaveWithNetTime(std::string_view key, TimeSpan add) {
  if (!internetTime) {
    engine::Log::Error("Your value cant be saved until you get net time!");
    return;
  }
  PrefsStore::SetString(key, (*internetTime + add).ToUnixMillisecondsText());
}

void TimeManager::AddToExist(std::string_view key, TimeSpan add) {
  // Starts from the stored moment, so it needs no network time. A missing key would start from the
  // earliest time, which is why SetAvailableIn checks for the key first.
  PrefsStore::SetString(key, (DTOLoad(key) + add).ToUnixMillisecondsText());
}

void TimeManager::SaveWithSpecifiedValue(std::string_view key, const DateTime& dto) {
  PrefsStore::SetString(key, dto.ToUnixMillisecondsText());
}

// --- the daily reward's helpers -----------------------------------------------------------------

void TimeManager::DailyReward::Time_DailyTaken() {
  if (TimeManager* t = Instance()) t->SaveWithNetTime(LastRewardDateTime, TimeSpan(24, 0, 0));
}

void TimeManager::DailyReward::Time_BackTo_ForFirstTime() {
  if (TimeManager* t = Instance()) t->SaveWithNetTime(LastRewardDateTime, TimeSpan(-24, 0, 0));
}

void TimeManager::DailyReward::Time_TestDebugSetActive() {
  if (TimeManager* t = Instance()) t->SaveWithNetTime(LastRewardDateTime, TimeSpan(0, 0, 5));
}

DateTime TimeManager::DailyReward::Time_GetBackTo() { return DTOLoad(LastRewardDateTime); }

bool TimeManager::DailyReward::Is24HoursLeft() {
  TimeManager* t = Instance();
  // False without a manager or before network time has come, even for a missing key.
  return t && t->IsNetTimeMoreThanSavedValue(LastRewardDateTime);
}

TimeSpan TimeManager::DailyReward::GetCurrentTimeDifference() {
  TimeManager* t = Instance();
  if (!t) return TimeSpan::Zero();
  TimeSpan d = t->GetTimeDifference(LastRewardDateTime, false);
  // A moment already reached gives a negative span, returned as no wait.
  return d < TimeSpan::Zero() ? TimeSpan::Zero() : d;
}

// --- diagnostics --------------------------------------------------------------------------------

std::string TimeManager::CurrentTime() const { return DeviceNow().ToUniversalTime().ToString(); }

std::string TimeManager::CurrentInternetTime() const {
  return internetTime ? internetTime->ToUniversalTime().ToString() : std::string();
}

std::string TimeManager::FreeSpinTime() const {
  // The text is empty when a moment is stored but network time is missing; a missing key yields
  // the earliest time's text in either case.
  if (!internetTime && IsDateExist(statkeys::kFreeSpin)) return {};
  return DTOLoad(statkeys::kFreeSpin).ToUniversalTime().ToString();
}

std::string TimeManager::Hours24UTC() const {
  if (!internetTime && IsDateExist(statkeys::kHours24)) return {};
  return DTOLoad(statkeys::kHours24).ToUniversalTime().ToString();
}
