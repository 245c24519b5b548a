#pragma once

#include <memory>

#include "platform/OutsideServices.h"

namespace engine {
class Scene;
}
namespace platform {
class Clock;
class KeyValueStore;
}  // namespace platform

// The outside services the SDK reaches, taken from the scene's services when the agent is created.
// A service the scene does not provide is replaced by its desktop form, owned here, so that a bare
// test scene still runs the off-phone paths. The fallbacks' delayed results need the scene's
// service pump, which only the scene builder installs.
class SdkServices {
 public:
  SdkServices();
  ~SdkServices();
  SdkServices(SdkServices&&) noexcept;
  SdkServices& operator=(SdkServices&&) noexcept;

  static SdkServices Resolve(const engine::Scene& scene);

  const platform::OutsideServices& outside() const { return outside_; }
  platform::PlatformInfo& platformInfo() const { return *outside_.platformInfo; }
  platform::Reachability& reachability() const { return *outside_.reachability; }
  platform::HttpClient& http() const { return *outside_.http; }
  platform::MediationSdk& mediation() const { return *outside_.mediation; }
  platform::RemoteConfigService& remoteConfig() const { return *outside_.remoteConfig; }
  platform::AnalyticsService& analytics() const { return *outside_.analytics; }
  platform::SocialSdk& social() const { return *outside_.social; }
  platform::AttributionSdk& attribution() const { return *outside_.attribution; }
  platform::StoreReview& storeReview() const { return *outside_.storeReview; }
  platform::SystemBrowser& browser() const { return *outside_.browser; }
  platform::Clipboard& clipboard() const { return *outside_.clipboard; }
  platform::MainThreadQueue& mainThread() const { return *outside_.mainThread; }
  platform::Clock& clock() const { return *clock_; }
  // The engine's persistent store, which the SDK uses directly.
  platform::KeyValueStore& store() const;

 private:
  platform::OutsideServices outside_;
  platform::Clock* clock_ = nullptr;
  std::unique_ptr<platform::OutsideServiceSet> fallback_;
  std::unique_ptr<platform::Clock> fallbackClock_;
};
