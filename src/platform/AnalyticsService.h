#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class EventRecorder;
class MainThreadQueue;

// The analytics service: named events with text-valued parameters, and the platform's check of
// the service's dependencies (Android), which completes later with a status (0: available).
class AnalyticsService {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  virtual ~AnalyticsService() = default;
  virtual void LogEvent(std::string_view name, const Parameters& parameters) = 0;
  // `done` runs once, on the main thread.
  virtual void CheckAndFixDependencies(std::function<void(int status)> done) = 0;
};

// Desktop: events go nowhere; dependencies are available.
std::unique_ptr<AnalyticsService> CreateNullAnalytics(MainThreadQueue& queue);
// Simulated phones: every call becomes one JSON line of `recorder` (when given).
std::unique_ptr<AnalyticsService> CreateRecordingAnalytics(MainThreadQueue& queue,
                                                           EventRecorder* recorder);

}  // namespace platform
