/*
 * Runs the time request through the desktop web client against a server local to the test. Two
 * clocks are at work: the connection needs real time, while stepping the world advances game time
 * as fast as the loop runs. The server is created before the world, which needs its address, and
 * is therefore destroyed after it.
 */
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "backends/DesktopBackends.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "rewards/TimeManager.h"
#include "scene/GameWorld.h"
#include "support/LocalServer.h"

namespace {

using testsupport::LocalServer;

// The game on the desktop's real web client, asking `url` for the time.
std::unique_ptr<scene::GameWorld> GameAsking(const std::string& url) {
  scene::GameWorld::Options o;
  o.outside.mode = platform::PlatformMode::Desktop;
  o.outside.reachable = true;
  o.outside.backends = platform::DesktopBackends();
  o.services.timeServer = url;
  return std::make_unique<scene::GameWorld>(o);
}

// The status is 404 on purpose: the Date header alone has to be enough.
TEST(NetworkTimeTest, TheTimeComesFromTheServersDateHeaderOverTheRealWebClient) {
  LocalServer server(
      "HTTP/1.1 404 Not Found\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\nContent-Length: 0\r\n"
      "Connection: close\r\n\r\n");
  auto world = GameAsking(server.Url("/"));
  TimeManager& tm = *TimeManager::Instance();
  EXPECT_EQ(tm.serverUrl, server.Url("/"));
  // At 60 frames a second, 500 steps are about 8.3 seconds of game time, short of the ten-second
  // time-out, while the sleeps give the connection at least two real seconds.
  for (int i = 0; i < 500 && !tm.HasNetTime(); ++i) {
    world->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  ASSERT_TRUE(tm.HasNetTime());
  engine::DateTime told =
      *engine::DateTime::Create(1994, 11, 15, 8, 12, 31, 0, engine::DateTimeKind::Utc);
  EXPECT_GE(*tm.internetTime, told);
  EXPECT_LT(*tm.internetTime - told, engine::TimeSpan(0, 0, 1));
}

TEST(NetworkTimeTest, AServerThatNeverAnswersCountsAsANetworkErrorAfterTenSeconds) {
  engine::LogCapture log;
  LocalServer server("");  // it never answers
  auto world = GameAsking(server.Url("/"));
  TimeManager& tm = *TimeManager::Instance();
  // The world is not stepped while waiting, so no game time is spent before the server has seen
  // the request.
  for (int i = 0; i < 500 && server.requests() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  ASSERT_GT(server.requests(), 0);
  // 9.5 seconds is just before the limit, and 0.6 more makes 10.1, just past it.
  world->Run(9.5);
  EXPECT_FALSE(tm.fetchFailed);
  world->Run(0.6);  // game time runs faster than the connection: the world's own time-out
  EXPECT_TRUE(tm.fetchFailed);
  EXPECT_FALSE(tm.HasNetTime());
  EXPECT_TRUE(log.ContainsSubstring("NETWORK ERROR"));
  // A connection that ends after the time-out must not bring a time with it.
  server.HangUp();
  world->Run(1);
  EXPECT_FALSE(tm.HasNetTime());
}

}  // namespace
