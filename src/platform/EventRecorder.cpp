/*
 * Builds one JSON object per recorded call and appends it as a line, under a lock so that lines
 * from several threads do not mix.
 */
#include "platform/EventRecorder.h"

#include "engine/Log.h"
#include "platform/Clock.h"

namespace platform {

EventRecorder::EventRecorder(std::ofstream out, const Clock* clock)
    : out_(std::move(out)), clock_(clock) {
  // ownClock_ only keeps the fallback clock alive; Record reads through clock_ in both cases.
  if (!clock_) {
    ownClock_ = CreateSystemClock();
    clock_ = ownClock_.get();
  }
}

EventRecorder::~EventRecorder() = default;

std::unique_ptr<EventRecorder> EventRecorder::Open(const std::string& path, const Clock* clock) {
  std::ofstream out(path, std::ios::app);
  if (!out) {
    engine::Log::Error("events: cannot open '" + path + "' for appending; calls are not recorded");
    return nullptr;
  }
  return std::unique_ptr<EventRecorder>(new EventRecorder(std::move(out), clock));
}

void EventRecorder::Record(std::string_view service, std::string_view call, nlohmann::json fields) {
  nlohmann::json line = nlohmann::json::object();
  line["time"] = clock_->UtcNow().Format("yyyy-MM-dd'T'HH:mm:ss.fff'Z'");
  line["service"] = service;
  line["call"] = call;
  // The default argument is a null JSON value, not an object, and adds nothing. Fields named like
  // the three fixed keys are dropped, so they cannot overwrite them.
  if (fields.is_object())
    for (auto& [k, v] : fields.items())
      if (k != "time" && k != "service" && k != "call") line[k] = v;
  std::lock_guard lock(mutex_);
  // With `replace`, invalid UTF-8 becomes a replacement character instead of making dump throw.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
  ++lines_;
}

}  // namespace platform
