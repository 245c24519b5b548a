#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "platform/HttpClient.h"
#include "platform/MemoryStore.h"
#include "rewards/TimeManager.h"
#include "rewards/TimeServerAddress.h"
#include "scene/GameWorld.h"
#include "state/PrefsStore.h"
#include "support/ScopedEnv.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
  return *DateTime::Create(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
}

platform::HttpResponse WithDate(const std::string& date, long status = 200) {
  platform::HttpResponse r;
  r.status = status;
  r.httpError = status >= 400;
  if (!date.empty()) r.headers.emplace_back("date", date);
  return r;
}

// A game whose one time request waits for the test's answer; the device clock starts at
// `device`. One game at a time: the game's singletons are the last built game's.
struct Fetching {
  explicit Fetching(DateTime device = Utc(2024, 3, 6, 10, 0, 0)) {
    scene::GameWorld::Options o;
    o.clockStart = device;
    world = std::make_unique<scene::GameWorld>(o);
  }
  platform::ScriptedHttpClient& http() { return *world->scripted().http; }
  TimeManager& tm() { return *TimeManager::Instance(); }
  void Answer(const platform::HttpResponse& r) {
    ASSERT_TRUE(http().Respond(0, r));
    world->Step();
  }
  std::unique_ptr<scene::GameWorld> world;
};

TEST(TimeManagerTest, OneGetPerStartAndTheDateHeaderIsReadExactly) {
  Fetching f;
  ASSERT_EQ(f.http().requests().size(), 1u);
  const platform::HttpRequest& request = f.http().requests()[0].request;
  EXPECT_EQ(request.method, platform::HttpRequest::Method::Get);
  EXPECT_EQ(request.url, f.world->timeServer().url);
  EXPECT_EQ(request.timeoutSeconds, 10);
  EXPECT_FALSE(f.tm().HasNetTime());

  f.Answer(WithDate("Tue, 15 Nov 1994 08:12:31 GMT"));
  ASSERT_TRUE(f.tm().HasNetTime());
  // Saved with no added span, the moment is that second, in Unix milliseconds.
  f.tm().SaveWithNetTime("ExampleKeyTime", TimeSpan::Zero());
  EXPECT_EQ(PrefsStore::GetString("ExampleKeyTime"), "784887151000");
  // The device clock is 29 years ahead of this server: the count-downs carry that difference.
  TimeSpan lead = Utc(2024, 3, 6, 10, 0, 0) - Utc(1994, 11, 15, 8, 12, 31);
  EXPECT_EQ(f.tm().currentTimeDif.Days(), lead.Days());
  // Running on does not send another request.
  f.world->Run(30);
  EXPECT_EQ(f.http().requests().size(), 1u);
}

TEST(TimeManagerTest, NetworkTimeKeepsPaceWithTheMonotonicClockWithoutDrift) {
  Fetching f;
  f.Answer(WithDate("Wed, 06 Mar 2024 10:00:00 GMT"));
  DateTime start = *f.tm().internetTime;
  // Frames of 1/60 s: whole milliseconds are added each frame and the rest carried over.
  f.world->Run(600);
  EXPECT_EQ((*f.tm().internetTime - start), TimeSpan(0, 10, 0));
}

TEST(TimeManagerTest, AnHttpErrorWithADateCountsAsTimeAndAMissingOrBadDateAsNone) {
  {
    Fetching error;
    error.Answer(WithDate("Wed, 06 Mar 2024 10:00:00 GMT", 503));
    EXPECT_TRUE(error.tm().HasNetTime());
  }

  for (const char* bad : {"", "Wed, 6 Mar 2024 10:00:00 GMT", "Thu, 06 Mar 2024 10:00:00 GMT",
                          "2024-03-06T10:00:00Z"}) {
    SCOPED_TRACE(bad);
    engine::LogCapture log;
    Fetching f;
    f.Answer(WithDate(bad));
    EXPECT_FALSE(f.tm().HasNetTime());
    EXPECT_FALSE(f.tm().internetTime.has_value());
    EXPECT_TRUE(f.tm().fetchFailed);
    EXPECT_TRUE(log.ContainsSubstring("NETWORK ERROR"));
  }
}

TEST(TimeManagerTest, ANetworkErrorOrNoAnswerWithinTenSecondsLeavesTheRunWithoutTimeAndSaysSoOnce) {
  {
    engine::LogCapture log;
    Fetching f;
    platform::HttpResponse down;
    down.networkError = true;
    down.error = "Could not resolve host";
    f.Answer(down);
    EXPECT_FALSE(f.tm().HasNetTime());
    EXPECT_EQ(log.Count("NETWORK ERROR: Could not resolve host"), 1u);
    EXPECT_TRUE(log.ContainsSubstring("wait for a start with a connection"));
  }
  engine::LogCapture log;
  Fetching hung;
  hung.world->Run(9.9);
  EXPECT_FALSE(hung.tm().fetchFailed);
  hung.world->Run(0.2);
  EXPECT_TRUE(hung.tm().fetchFailed);
  EXPECT_TRUE(log.ContainsSubstring("within 10 s"));
  // The answer that comes after the time-out changes nothing, and nothing is asked again.
  hung.Answer(WithDate("Wed, 06 Mar 2024 10:00:00 GMT"));
  hung.world->Run(60);
  EXPECT_FALSE(hung.tm().HasNetTime());
  EXPECT_EQ(hung.http().requests().size(), 1u);
  size_t notices = 0;
  for (const auto& line : log.texts())
    notices += line.find("wait for a start with a connection") != std::string::npos ? 1 : 0;
  EXPECT_EQ(notices, 1u);
}

TEST(TimeManagerTest, StoredTimesAgainstNetworkTime) {
  Fetching f(Utc(2024, 3, 6, 10, 10, 0));  // the device 10 minutes ahead
  f.Answer(WithDate("Wed, 06 Mar 2024 10:00:00 GMT"));
  TimeManager& tm = f.tm();
  DateTime now = *tm.internetTime;
  EXPECT_EQ(tm.currentTimeDif, TimeSpan(0, 10, 0));

  // A missing key is not reached, yet the daily reward's test takes it as reached.
  EXPECT_FALSE(tm.IsNetDateReached("k"));
  EXPECT_TRUE(TimeManager::DailyReward::Is24HoursLeft());
  // Equal counts as reached; a millisecond later does not.
  TimeManager::SaveWithSpecifiedValue("k", now);
  EXPECT_TRUE(tm.IsNetDateReached("k"));
  TimeManager::SaveWithSpecifiedValue("k", now + TimeSpan::FromMilliseconds(1));
  EXPECT_FALSE(tm.IsNetDateReached("k"));
  // The device clock is ahead: the same moment is reached on it already.
  TimeManager::SaveWithSpecifiedValue("k", now + TimeSpan(0, 5, 0));
  EXPECT_FALSE(tm.IsNetDateReached("k"));
  EXPECT_TRUE(tm.IsLocalDateReached("k"));
  // An empty or damaged value reads as long past.
  PrefsStore::SetString("k", "");
  EXPECT_EQ(TimeManager::DTOLoad("k"), DateTime::MinValue());
  EXPECT_TRUE(tm.IsNetDateReached("k"));

  // A deadline 26 hours ahead: the difference drops the day. Count-downs add the device's lead.
  TimeManager::SaveWithSpecifiedValue("k", now + TimeSpan(26, 0, 0));
  EXPECT_EQ(tm.GetTimeDifference("k", false), TimeSpan(2, 0, 0));
  EXPECT_EQ(tm.GetDifference("k"), TimeSpan(2, 10, 0));
  TimeManager::SaveWithSpecifiedValue("k", now - TimeSpan(0, 30, 0));
  EXPECT_EQ(tm.GetDifference("k"), TimeSpan::Zero());  // negative becomes zero
  EXPECT_EQ(tm.GetTimeDifference("k", true), TimeSpan(0, 30, 0));

  // Writes relative to network now and to the stored value.
  tm.SetAvailableIn("s", TimeSpan(2, 0, 5), false);  // missing: from now
  EXPECT_EQ(TimeManager::DTOLoad("s"), now + TimeSpan(2, 0, 5));
  tm.SetAvailableIn("s", TimeSpan(2, 0, 5), false);  // present: from the stored value
  EXPECT_EQ(TimeManager::DTOLoad("s"), now + TimeSpan(4, 0, 10));
  tm.SetAvailableIn("s", TimeSpan(1, 0, 0), true);  // since now
  EXPECT_EQ(TimeManager::DTOLoad("s"), now + TimeSpan(1, 0, 0));
}

// The clocks asked every frame read the stored text each time: a value changed between two reads,
// by any writer, and a key read after another, are never answered from the one read before.
TEST(TimeManagerTest, StoredTimesAreReadAfreshAtEveryAsk) {
  Fetching f(Utc(2024, 3, 6, 10, 0, 0));
  f.Answer(WithDate("Wed, 06 Mar 2024 10:00:00 GMT"));
  TimeManager& tm = f.tm();
  DateTime now = *tm.internetTime;
  TimeManager::SaveWithSpecifiedValue("a", now + TimeSpan(0, 1, 0));
  TimeManager::SaveWithSpecifiedValue("b", now - TimeSpan(0, 1, 0));
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(tm.IsNetDateReached("a"));
    EXPECT_TRUE(tm.IsNetDateReached("b"));
    EXPECT_EQ(tm.GetTimeDifference("a", false), TimeSpan(0, 1, 0));
    EXPECT_EQ(tm.GetTimeDifference("b", true), TimeSpan(0, 1, 0));
  }
  PrefsStore::Store().SetString("a", (now - TimeSpan(0, 0, 1)).ToUnixMillisecondsText());
  EXPECT_TRUE(tm.IsNetDateReached("a"));
  TimeManager::SaveWithSpecifiedValue("a", now + TimeSpan(0, 2, 0));
  EXPECT_EQ(tm.GetTimeDifference("a", false), TimeSpan(0, 2, 0));
  // A damaged value reads as long past and says so at every read; mended, it counts again.
  {
    engine::LogCapture log;
    PrefsStore::SetString("a", "soon");
    EXPECT_TRUE(tm.IsNetDateReached("a"));
    EXPECT_TRUE(tm.IsNetDateReached("a"));
    size_t warnings = 0;
    for (const auto& line : log.texts())
      warnings += line.find("is not Unix milliseconds") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 2u);
  }
  TimeManager::SaveWithSpecifiedValue("a", now + TimeSpan(0, 2, 0));
  EXPECT_FALSE(tm.IsNetDateReached("a"));
  PrefsStore::SetString("a", "");  // present but empty: long past
  EXPECT_TRUE(tm.IsNetDateReached("a"));
}

TEST(TimeManagerTest, WithoutNetworkTimeNothingIsSaved) {
  engine::LogCapture log;
  Fetching f;
  platform::HttpResponse down;
  down.networkError = true;
  f.Answer(down);
  f.tm().SaveWithCurrentTime("a", TimeSpan(1, 0, 0));
  f.tm().SaveWithCurrentTime("b");
  f.tm().SaveWithNetTime("c", TimeSpan(1, 0, 0));
  TimeManager::DailyReward::Time_DailyTaken();
  for (const char* key : {"a", "b", "c", "Last Reward Date Time"})
    EXPECT_FALSE(PrefsStore::HasKey(key));
  EXPECT_TRUE(log.Contains("Your value a cant be saved until you get net time!"));
  EXPECT_TRUE(log.Contains("Your value cant be saved until you get net time!"));
  EXPECT_FALSE(TimeManager::DailyReward::Is24HoursLeft());
  EXPECT_EQ(f.tm().GetDifference("a"), TimeSpan::Zero());
}

TEST(TimeServerAddressTest, TheCommandLineBeatsTheEnvironmentWhichBeatsTheSetting) {
  testsupport::ScopedEnv env;
  env.Set(TimeServerAddress::kEnvironment, nullptr);
  TimeServerAddress setting = TimeServerAddress::Resolve();
  EXPECT_EQ(setting.url.rfind("https://", 0), 0u);
  EXPECT_EQ(setting.timeoutSeconds, 10);
  env.Set(TimeServerAddress::kEnvironment, "https://time.example.test/");
  EXPECT_EQ(TimeServerAddress::Resolve().url, "https://time.example.test/");
  EXPECT_EQ(TimeServerAddress::Resolve("http://127.0.0.1:8123/").url, "http://127.0.0.1:8123/");
  // An unusable address is a warning and the next source is taken.
  engine::LogCapture log;
  env.Set(TimeServerAddress::kEnvironment, "http://time.example.test/");
  EXPECT_EQ(TimeServerAddress::Resolve().url, setting.url);
  EXPECT_TRUE(log.ContainsSubstring(TimeServerAddress::kEnvironment));

  struct {
    const char* url;
    bool ok;
  } cases[] = {{"https://www.example.org/", true},
               {"https://example.org", true},
               {"https://example.org:8443/a/b", true},
               {"http://localhost:9000/", true},
               {"http://[::1]/", true},
               {"http://example.org/", false},
               {"ftp://example.org/", false},
               {"https://", false},
               {"https://exa mple.org/", false},
               {"https://example.org/\n", false},
               {"https://example.org:99999999/", false}};
  for (const auto& c : cases) EXPECT_EQ(TimeServerAddress::Problem(c.url).empty(), c.ok) << c.url;
}

}  // namespace
