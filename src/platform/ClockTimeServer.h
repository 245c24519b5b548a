#pragma once

#include <memory>
#include <string>

#include "engine/DateTime.h"
#include "platform/HttpClient.h"

namespace platform {

class Clock;
class MainThreadQueue;

// A stand-in for the public web server that network time is read from, for headless runs: a GET
// of `url` is answered on the main-thread queue (at the next service pump, as a real answer would
// be) with status 200 and a Date header read from `clock`, moved back by `deviceAhead` (how far
// the device clock runs ahead of the network's time). Every other request goes to `inner`, or
// fails as a network error when there is none. The time request never leaves the machine, so a
// run is the same everywhere.
class ClockTimeServer final : public HttpClient {
 public:
  ClockTimeServer(std::string url, const Clock& clock, engine::TimeSpan deviceAhead,
                  MainThreadQueue& queue, HttpClient* inner);

  void Send(HttpRequest request, Done done) override;
  int answered() const { return answered_; }

 private:
  std::string url_;
  const Clock& clock_;
  engine::TimeSpan deviceAhead_;
  MainThreadQueue& queue_;
  HttpClient* inner_;
  std::shared_ptr<bool> alive_;
  int answered_ = 0;
};

}  // namespace platform
