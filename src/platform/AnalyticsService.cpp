/*
 * Provides two analytics services: one drops events, the other writes them to a recorder. Both
 * answer the dependency check with status 0 through the main thread queue instead of calling back
 * from inside the call.
 */
#include "platform/AnalyticsService.h"

#include "platform/EventRecorder.h"
#include "platform/MainThreadQueue.h"

namespace platform {
namespace {

class NullAnalytics final : public AnalyticsService {
 public:
  explicit NullAnalytics(MainThreadQueue& queue) : queue_(queue) {}
  void LogEvent(std::string_view, const Parameters&) override {}
  void CheckAndFixDependencies(std::function<void(int)> done) override {
    queue_.Post([done = std::move(done)] { done(0); });
  }

 private:
  // Held by reference, so the queue must outlive the service.
  MainThreadQueue& queue_;
};

class RecordingAnalytics final : public AnalyticsService {
 public:
  RecordingAnalytics(MainThreadQueue& queue, EventRecorder* recorder)
      : queue_(queue), recorder_(recorder) {}
  void LogEvent(std::string_view name, const Parameters& parameters) override {
    if (!recorder_) return;
    nlohmann::json list = nlohmann::json::array();
    // Each pair becomes a two-element array, such as ["level", "3"], which keeps the order and any
    // repeated names; a JSON object would merge repeats.
    for (const auto& [k, v] : parameters) list.push_back({k, v});
    recorder_->Record("analytics", "LogEvent", {{"name", name}, {"parameters", list}});
  }
  void CheckAndFixDependencies(std::function<void(int)> done) override {
    if (recorder_) recorder_->Record("analytics", "CheckAndFixDependencies");
    // The check is recorded when it is asked for, and the answer follows after the delay, even
    // without a recorder.
    queue_.PostAfter(0.2, [done = std::move(done)] { done(0); });
  }

 private:
  MainThreadQueue& queue_;
  EventRecorder* recorder_;
};

}  // namespace

std::unique_ptr<AnalyticsService> CreateNullAnalytics(MainThreadQueue& queue) {
  return std::make_unique<NullAnalytics>(queue);
}

std::unique_ptr<AnalyticsService> CreateRecordingAnalytics(MainThreadQueue& queue,
                                                           EventRecorder* recorder) {
  return std::make_unique<RecordingAnalytics>(queue, recorder);
}

}  // namespace platform
