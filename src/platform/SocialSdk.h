#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EventParameters.h"

namespace platform {

class EventRecorder;
class MainThreadQueue;

// The social SDK: its initialisation, app activations and app events, its audience network's
// data-processing options and advertiser tracking switch, and (on iOS) the platform's tracking
// permission check.
class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // `done` runs once, on the main thread.
  virtual void Initialize(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name, float valueToSum,
                           const EventParameters& parameters) = 0;
  // True when the SDK accepted the switch.
  virtual bool SetAdvertiserTrackingEnabled(bool enabled) = 0;
  virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
  virtual void SetAudienceAdvertiserTracking(bool enabled) = 0;
  // The configured application id.
  virtual std::string AppId() const = 0;
  // iOS: asks for the tracking permission; `done` runs once with the platform's status code.
  virtual void RequestTrackingStatus(std::function<void(int status)> done) = 0;
};

// Desktop: nothing is initialised or sent.
std::unique_ptr<SocialSdk> CreateNullSocialSdk();
// Simulated phones: initialises at the next frame, accepts the tracking switch and the status
// "authorized" (3), and records every call as one JSON line of `recorder` (when given).
std::unique_ptr<SocialSdk> CreateRecordingSocialSdk(MainThreadQueue& queue,
                                                    EventRecorder* recorder);

}  // namespace platform
