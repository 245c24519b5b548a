#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

// A one-thread HTTP server on the loopback interface that answers every request with `reply`
// and keeps what it received. With several replies the n-th request gets the n-th, and the last
// one is repeated. An empty reply answers nothing: the connection stays open without a word until
// the client gives up or HangUp closes it.
class LocalServer {
 public:
  explicit LocalServer(std::string reply) : replies_{std::move(reply)} {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 4);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;
  ~LocalServer() {
    stop_ = true;
    HangUp();
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::string received() {
    std::lock_guard lock(mutex_);
    return received_;
  }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  int port() const { return port_; }
  // The next request gets the first of these.
  void SetReplies(std::vector<std::string> replies) {
    std::lock_guard lock(mutex_);
    replies_ = std::move(replies);
    next_ = 0;
  }
  // Closes the connection an empty reply holds open, as a server that gives up.
  void HangUp() {
    std::lock_guard lock(mutex_);
    if (held_ >= 0) shutdown(held_, SHUT_RDWR);
  }

 private:
  void Serve() {
    while (!stop_) {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string in;
      char buf[4096];
      // Headers, then as much body as Content-Length says.
      for (;;) {
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        in.append(buf, static_cast<size_t>(n));
        size_t end = in.find("\r\n\r\n");
        if (end == std::string::npos) continue;
        size_t length = 0;
        if (auto p = in.find("Content-Length: "); p != std::string::npos)
          length = std::stoul(in.substr(p + 16));
        if (in.size() >= end + 4 + length) break;
      }
      std::string reply;
      {
        std::lock_guard lock(mutex_);
        received_ = in;
        reply = replies_[std::min(next_++, replies_.size() - 1)];
        ++requests_;
        if (reply.empty()) held_ = c;
      }
      if (reply.empty()) {
        while (!stop_ && recv(c, buf, sizeof buf, 0) > 0) {
        }
      } else {
        send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
      }
      {
        std::lock_guard lock(mutex_);
        held_ = -1;
      }
      close(c);
    }
  }

  std::vector<std::string> replies_;
  size_t next_ = 0;
  int requests_ = 0;
  int held_ = -1;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::string received_;
};

}  // namespace testsupport
