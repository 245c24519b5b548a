#pragma once

#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Clock;

// Appends one JSON object per line to a file, for the recorders of the simulated phone: every
// call of the analytics service, the social SDK, the attribution SDK and the store review, with
// the moment it was made (UTC, milliseconds), the service's name, the call's name and its
// arguments. Lines are flushed as they are written so a run that ends abruptly keeps them, and a
// viewer following the file (`thermae events --follow`) sees them at once.
class EventRecorder {
 public:
  // Null (and one logged line) when the file cannot be opened for appending. `clock` (not owned,
  // it must outlive the recorder) stamps the lines; the system's clock when null.
  static std::unique_ptr<EventRecorder> Open(const std::string& path, const Clock* clock = nullptr);
  ~EventRecorder();

  // Writes {"time": "2020-01-01T00:00:01.250Z", "service": service, "call": call, ...fields}.
  void Record(std::string_view service, std::string_view call, nlohmann::json fields = {});
  int lines() const { return lines_; }

 private:
  EventRecorder(std::ofstream out, const Clock* clock);
  std::mutex mutex_;
  std::ofstream out_;
  const Clock* clock_;
  std::unique_ptr<Clock> ownClock_;
  int lines_ = 0;
};

}  // namespace platform
