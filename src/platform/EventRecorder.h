#pragma once

#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Appends one JSON object per line to a file, for the recorders of the simulated phone: every
// call of the analytics service, the social SDK and the attribution SDK, with the service's name,
// the call's name and its arguments. Lines are flushed as they are written so a run that ends
// abruptly keeps them.
class EventRecorder {
 public:
  // Null (and one logged line) when the file cannot be opened for appending.
  static std::unique_ptr<EventRecorder> Open(const std::string& path);

  // Writes {"service": service, "call": call, ...fields}.
  void Record(std::string_view service, std::string_view call, nlohmann::json fields = {});
  int lines() const { return lines_; }

 private:
  explicit EventRecorder(std::ofstream out) : out_(std::move(out)) {}
  std::mutex mutex_;
  std::ofstream out_;
  int lines_ = 0;
};

}  // namespace platform
