#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "backends/DesktopBackends.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "rewards/TimeManager.h"
#include "scene/GameWorld.h"

namespace {

// A web server on 127.0.0.1 for one request: it answers with `reply`, or, with an empty reply,
// holds the connection open without a word until Hang up.
class OneShotServer {
 public:
  explicit OneShotServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 1);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/";
    thread_ = std::thread([this] {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[2048];
      std::string in;
      while (in.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        in.append(buf, static_cast<size_t>(n));
      }
      asked_ = true;
      if (!reply_.empty()) send(c, reply_.data(), reply_.size(), 0);
      while (reply_.empty() && !hangUp_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      close(c);
    });
  }
  ~OneShotServer() {
    HangUp();
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  void HangUp() { hangUp_ = true; }
  const std::string& url() const { return url_; }
  bool asked() const { return asked_; }

 private:
  std::string reply_, url_;
  int fd_ = -1;
  std::atomic<bool> asked_{false}, hangUp_{false};
  std::thread thread_;
};

// The game on the desktop's real web client, asking `url` for the time.
std::unique_ptr<scene::GameWorld> GameAsking(const std::string& url) {
  scene::GameWorld::Options o;
  o.outside.mode = platform::PlatformMode::Desktop;
  o.outside.reachable = true;
  o.outside.backends = platform::DesktopBackends();
  o.services.timeServer = url;
  return std::make_unique<scene::GameWorld>(o);
}

TEST(NetworkTimeTest, TheTimeComesFromTheServersDateHeaderOverTheRealWebClient) {
  OneShotServer server(
      "HTTP/1.1 404 Not Found\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\nContent-Length: 0\r\n"
      "Connection: close\r\n\r\n");
  auto world = GameAsking(server.url());
  TimeManager& tm = *TimeManager::Instance();
  EXPECT_EQ(tm.serverUrl, server.url());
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
  OneShotServer server("");
  auto world = GameAsking(server.url());
  TimeManager& tm = *TimeManager::Instance();
  for (int i = 0; i < 500 && !server.asked(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  ASSERT_TRUE(server.asked());
  world->Run(9.5);
  EXPECT_FALSE(tm.fetchFailed);
  world->Run(0.6);  // game time runs faster than the connection: the world's own time-out
  EXPECT_TRUE(tm.fetchFailed);
  EXPECT_FALSE(tm.HasNetTime());
  EXPECT_TRUE(log.ContainsSubstring("NETWORK ERROR"));
  server.HangUp();
  world->Run(1);
  EXPECT_FALSE(tm.HasNetTime());
}

}  // namespace
