/*
 * Builds one set of outside services for a platform mode and hands it out as a struct of plain
 * pointers. Create makes the main-thread queue first, because several services are built on it,
 * then picks the forms of the services in a switch over the mode, and last copies the raw pointers
 * into services_. The set owns the objects, so those pointers hold only while it lives. FillFrom
 * lets a partly filled struct borrow the rest from another one, and ParsePlatformMode turns a word
 * into a mode.
 */
#include "platform/OutsideServices.h"

#include "engine/Log.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/Clipboard.h"
#include "platform/EventRecorder.h"
#include "platform/HttpClient.h"
#include "platform/MainThreadQueue.h"
#include "platform/MediationSdk.h"
#include "platform/PlatformInfo.h"
#include "platform/Reachability.h"
#include "platform/RemoteConfigService.h"
#include "platform/ScriptedMediation.h"
#include "platform/ScriptedRemoteConfig.h"
#include "platform/ScriptedServices.h"
#include "platform/SimulatedMediation.h"
#include "platform/SocialSdk.h"
#include "platform/StoreReview.h"
#include "platform/SystemBrowser.h"

namespace platform {

// Only null pointers are replaced, so a service the caller has already chosen wins over the one in
// `o`. A service missing from both stays null. Pointers are copied, not objects: the owner of
// `o`'s services must outlive this struct too.
void OutsideServices::FillFrom(const OutsideServices& o) {
  if (!platformInfo) platformInfo = o.platformInfo;
  if (!reachability) reachability = o.reachability;
  if (!mainThread) mainThread = o.mainThread;
  if (!http) http = o.http;
  if (!mediation) mediation = o.mediation;
  if (!remoteConfig) remoteConfig = o.remoteConfig;
  if (!analytics) analytics = o.analytics;
  if (!social) social = o.social;
  if (!attribution) attribution = o.attribution;
  if (!storeReview) storeReview = o.storeReview;
  if (!browser) browser = o.browser;
  if (!clipboard) clipboard = o.clipboard;
}

// The match is exact and case-sensitive: "ios-sim" gives IosSim, while "iOS-sim" or an empty text
// gives nullopt, which leaves the handling of a bad value to the caller.
std::optional<PlatformMode> ParsePlatformMode(std::string_view text) {
  if (text == "desktop") return PlatformMode::Desktop;
  if (text == "android-sim") return PlatformMode::AndroidSim;
  if (text == "ios-sim") return PlatformMode::IosSim;
  if (text == "scripted") return PlatformMode::Scripted;
  return std::nullopt;
}

namespace {

std::unique_ptr<Reachability> MakeReachability(const OutsideServiceOptions& options) {
  // Tests whether an answer was given, not what it is: `reachable = false` is a fixed answer too
  // and yields a device that is offline for the run. A fixed answer also goes before the
  // back-end's maker, which in turn goes before the system's own.
  if (!options.reachable)
    return options.backends.reachability ? options.backends.reachability()
                                         : CreateSystemReachability();
  auto fixed = std::make_unique<SettableReachability>();
  fixed->reachable = *options.reachable;
  return fixed;
}

std::unique_ptr<HttpClient> MakeHttp(const OutsideServiceOptions& options, MainThreadQueue& queue) {
  // A maker left empty converts to false; calling it would throw std::bad_function_call, so the
  // test has to come first.
  if (options.backends.http) return options.backends.http(queue);
  return CreateOfflineHttpClient(queue);
}

std::unique_ptr<Clipboard> MakeClipboard(const OutsideServiceOptions& options) {
  if (options.backends.clipboard) return options.backends.clipboard();
  return CreateMemoryClipboard();
}

}  // namespace

// After this body the members are destroyed in reverse order of declaration: the services first,
// then the recorder, and the queue last. What the services were given by reference or pointer
// therefore outlives them; keep that order when adding members.
OutsideServiceSet::~OutsideServiceSet() {
  // The stand-ins may have posted calls that reach them; drop those first.
  if (queue_) queue_->Clear();
}

std::unique_ptr<OutsideServiceSet> OutsideServiceSet::Create(const OutsideServiceOptions& options) {
  // The constructor is private, which std::make_unique cannot reach, hence the plain `new`.
  std::unique_ptr<OutsideServiceSet> set(new OutsideServiceSet());
  set->mode_ = options.mode;
  set->queue_ = std::make_unique<MainThreadQueue>(options.clock);
  MainThreadQueue& queue = *set->queue_;

  switch (options.mode) {
    // Of the options only the mode and the clock matter here; back-ends, files and the fixed
    // reachability are not read.
    case PlatformMode::Scripted: {
      Scripted& s = set->scripted_;
      auto info = CreateDesktopPlatformInfo();
      // The typed pointer is taken before the move, since `info` is null afterwards and
      // platformInfo_ knows only the base class. The services below follow the same three steps.
      s.platformInfo = info.get();
      set->platformInfo_ = std::move(info);
      auto reach = std::make_unique<SettableReachability>();
      s.reachability = reach.get();
      set->reachability_ = std::move(reach);
      auto http = std::make_unique<ScriptedHttpClient>();
      s.http = http.get();
      set->http_ = std::move(http);
      auto mediation = std::make_unique<ScriptedMediation>();
      s.mediation = mediation.get();
      set->mediation_ = std::move(mediation);
      auto remote = std::make_unique<ScriptedRemoteConfig>();
      s.remoteConfig = remote.get();
      set->remoteConfig_ = std::move(remote);
      auto analytics = std::make_unique<ScriptedAnalytics>();
      s.analytics = analytics.get();
      set->analytics_ = std::move(analytics);
      auto social = std::make_unique<ScriptedSocialSdk>();
      s.social = social.get();
      set->social_ = std::move(social);
      auto attribution = std::make_unique<ScriptedAttribution>();
      s.attribution = attribution.get();
      set->attribution_ = std::move(attribution);
      auto review = std::make_unique<ScriptedStoreReview>();
      s.storeReview = review.get();
      set->storeReview_ = std::move(review);
      auto browser = std::make_unique<ScriptedBrowser>();
      s.browser = browser.get();
      set->browser_ = std::move(browser);
      auto clipboard = std::make_unique<ScriptedClipboard>();
      s.clipboard = clipboard.get();
      set->clipboard_ = std::move(clipboard);
      break;
    }
    case PlatformMode::Desktop:
      set->platformInfo_ = CreateDesktopPlatformInfo();
      set->reachability_ = MakeReachability(options);
      set->http_ = MakeHttp(options, queue);
      set->mediation_ = CreateNullMediation();
      set->remoteConfig_ = CreateDefaultsOnlyRemoteConfig(queue);
      set->analytics_ = CreateNullAnalytics(queue);
      set->social_ = CreateNullSocialSdk();
      set->attribution_ = CreateNullAttribution();
      set->storeReview_ = CreateNullStoreReview(queue);
      set->browser_ =
          options.backends.browser ? options.backends.browser() : CreateDesktopBrowser();
      set->clipboard_ = MakeClipboard(options);
      break;
    case PlatformMode::AndroidSim:
    case PlatformMode::IosSim: {
      // Both simulated phones share this branch and differ only in `kind`, which goes to the phone
      // description and the simulated mediation.
      PlatformKind kind =
          options.mode == PlatformMode::IosSim ? PlatformKind::Ios : PlatformKind::Android;
      // Without an events file recorder_ stays empty, and the makers below are handed a null
      // recorder.
      if (!options.eventsFile.empty())
        set->recorder_ = EventRecorder::Open(options.eventsFile, options.clock);
      EventRecorder* recorder = set->recorder_.get();
      set->platformInfo_ = CreateSimulatedPhoneInfo(kind);
      set->reachability_ = MakeReachability(options);
      set->http_ = MakeHttp(options, queue);
      auto mediation = std::make_unique<SimulatedMediation>(queue, kind);
      // Kept beside mediation_ because AttachScene needs the simulated type, not the interface.
      set->simulated_ = mediation.get();
      set->mediation_ = std::move(mediation);
      if (options.remoteConfigFile.empty())
        engine::Log::Info(
            "simulated phone: no --remote-config file; remote values are the defaults");
      // An empty path is passed on as it is: the fetch then succeeds with no values, and the
      // pushed defaults stay in force.
      set->remoteConfig_ = CreateFileRemoteConfig(queue, options.remoteConfigFile);
      set->analytics_ = CreateRecordingAnalytics(queue, recorder);
      set->social_ = CreateRecordingSocialSdk(queue, recorder);
      set->attribution_ = CreateRecordingAttribution(recorder);
      set->storeReview_ = CreateSimulatedStoreReview(queue, recorder);
      set->browser_ =
          options.backends.browser ? options.backends.browser() : CreateDesktopBrowser();
      set->clipboard_ = MakeClipboard(options);
      break;
    }
  }

  // Runs for every mode, after the switch has filled the owners. In scripted mode services_ and
  // scripted_ point to the same objects, so what a test changes through one is seen through the
  // other.
  OutsideServices& v = set->services_;
  v.platformInfo = set->platformInfo_.get();
  v.reachability = set->reachability_.get();
  v.mainThread = set->queue_.get();
  v.http = set->http_.get();
  v.mediation = set->mediation_.get();
  v.remoteConfig = set->remoteConfig_.get();
  v.analytics = set->analytics_.get();
  v.social = set->social_.get();
  v.attribution = set->attribution_.get();
  v.storeReview = set->storeReview_.get();
  v.browser = set->browser_.get();
  v.clipboard = set->clipboard_.get();
  return set;
}

void OutsideServiceSet::AttachScene(engine::Scene* scene) {
  // simulated_ is null in the scripted and desktop modes, where the call does nothing.
  if (simulated_) simulated_->AttachScene(scene);
}

}  // namespace platform
