#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace platform {

class AnalyticsService;
class AttributionSdk;
class Clipboard;
class Clock;
class EventRecorder;
class FixedPlatformInfo;
class HttpClient;
class MainThreadQueue;
class MediationSdk;
class PlatformInfo;
class Reachability;
class RemoteConfigService;
class ScriptedAnalytics;
class ScriptedAttribution;
class ScriptedBrowser;
class ScriptedClipboard;
class ScriptedHttpClient;
class ScriptedMediation;
class ScriptedRemoteConfig;
class ScriptedSocialSdk;
class ScriptedStoreReview;
class SettableReachability;
class SimulatedMediation;
class SocialSdk;
class StoreReview;
class SystemBrowser;

// The outside services of one running game, as the SDK and the network-time request reach them
// (not owned). The scene provides this struct as a service.
struct OutsideServices {
  PlatformInfo* platformInfo = nullptr;
  Reachability* reachability = nullptr;
  MainThreadQueue* mainThread = nullptr;
  HttpClient* http = nullptr;
  MediationSdk* mediation = nullptr;
  RemoteConfigService* remoteConfig = nullptr;
  AnalyticsService* analytics = nullptr;
  SocialSdk* social = nullptr;
  AttributionSdk* attribution = nullptr;
  StoreReview* storeReview = nullptr;
  SystemBrowser* browser = nullptr;
  Clipboard* clipboard = nullptr;

  // Fills every missing service from `other`.
  void FillFrom(const OutsideServices& other);
};

// Which forms of the outside services a run uses.
enum class PlatformMode {
  Scripted,    // tests: everything scripted; the platform reads as the desktop until changed
  Desktop,     // the desktop's own forms: no mediation, the pushed remote defaults, no events
  AndroidSim,  // a simulated Android phone
  IosSim,      // a simulated iPhone
};
// "desktop", "android-sim", "ios-sim" (the --platform values) and "scripted".
std::optional<PlatformMode> ParsePlatformMode(std::string_view text);

// Makers of the services that need a real back-end (the network, the window's clipboard). Only
// the programs that link src/backends/ fill them in (`platform::DesktopBackends()`); left empty,
// every web request fails as a network error and the clipboard is kept in memory.
struct DeviceBackends {
  std::function<std::unique_ptr<HttpClient>(MainThreadQueue&)> http;
  std::function<std::unique_ptr<Clipboard>()> clipboard;
  // Where the machine's network interfaces cannot be asked and no program opens addresses (the
  // browser): who answers and who opens them instead.
  std::function<std::unique_ptr<Reachability>()> reachability = {};
  std::function<std::unique_ptr<SystemBrowser>()> browser = {};
};

struct OutsideServiceOptions {
  PlatformMode mode = PlatformMode::Scripted;
  // Simulated phones: the JSON file the remote-config stand-in fetches from ("" none).
  std::string remoteConfigFile = {};
  // Simulated phones: the JSON-lines file the recorders append to ("" none).
  std::string eventsFile = {};
  // Measures the delays of the stand-ins (not owned); the system's steady clock when null.
  const Clock* clock = nullptr;
  // A fixed answer to "is there a connection" instead of asking the machine's network, so that a
  // headless run plays the same on every machine; unset: the machine's own answer.
  std::optional<bool> reachable = std::nullopt;
  // Desktop and simulated phones: the real network and clipboard, when this program has them.
  DeviceBackends backends = {};
};

// Owns one set of outside services in the forms of a platform mode: the one place a back-end is
// picked. The scripted forms are reachable for tests.
class OutsideServiceSet {
 public:
  static std::unique_ptr<OutsideServiceSet> Create(const OutsideServiceOptions& options);
  ~OutsideServiceSet();

  const OutsideServices& services() const { return services_; }
  PlatformMode mode() const { return mode_; }
  MainThreadQueue& queue() { return *queue_; }
  // For the simulated ad overlays.
  void AttachScene(engine::Scene* scene);

  // Scripted mode only (null otherwise).
  struct Scripted {
    FixedPlatformInfo* platformInfo = nullptr;
    SettableReachability* reachability = nullptr;
    ScriptedHttpClient* http = nullptr;
    ScriptedMediation* mediation = nullptr;
    ScriptedRemoteConfig* remoteConfig = nullptr;
    ScriptedAnalytics* analytics = nullptr;
    ScriptedSocialSdk* social = nullptr;
    ScriptedAttribution* attribution = nullptr;
    ScriptedStoreReview* storeReview = nullptr;
    ScriptedBrowser* browser = nullptr;
    ScriptedClipboard* clipboard = nullptr;
  };
  const Scripted& scripted() const { return scripted_; }
  // Simulated phones only (null otherwise).
  SimulatedMediation* simulatedMediation() const { return simulated_; }

 private:
  OutsideServiceSet() = default;

  PlatformMode mode_ = PlatformMode::Scripted;
  std::unique_ptr<MainThreadQueue> queue_;
  std::unique_ptr<EventRecorder> recorder_;
  std::unique_ptr<PlatformInfo> platformInfo_;
  std::unique_ptr<Reachability> reachability_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<MediationSdk> mediation_;
  std::unique_ptr<RemoteConfigService> remoteConfig_;
  std::unique_ptr<AnalyticsService> analytics_;
  std::unique_ptr<SocialSdk> social_;
  std::unique_ptr<AttributionSdk> attribution_;
  std::unique_ptr<StoreReview> storeReview_;
  std::unique_ptr<SystemBrowser> browser_;
  std::unique_ptr<Clipboard> clipboard_;
  OutsideServices services_;
  Scripted scripted_;
  SimulatedMediation* simulated_ = nullptr;
};

}  // namespace platform
