#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class EventRecorder;

// The attribution SDK: started once with the developer key (and the iOS app id), then named
// events without parameters.
class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  virtual void Start(std::string_view devKey, std::optional<std::string> appId) = 0;
  virtual void SendEvent(std::string_view name) = 0;
};

// Desktop: nothing is sent.
std::unique_ptr<AttributionSdk> CreateNullAttribution();
// Simulated phones: every call as one JSON line of `recorder` (when given). The developer key is
// recorded only as present or absent.
std::unique_ptr<AttributionSdk> CreateRecordingAttribution(EventRecorder* recorder);

}  // namespace platform
