/*
 * Gathers the services the SDK uses and fills the gaps with desktop forms. Resolve settles the
 * clock before the fallback set, because that set is created with the clock's pointer.
 */
#include "sdk/SdkServices.h"

#include "engine/Scene.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/OutsideServices.h"
#include "state/PrefsStore.h"

// Defaulted here because the header only declares Clock, and destroying a unique_ptr to it needs
// the complete type.
SdkServices::SdkServices() = default;
SdkServices::~SdkServices() = default;
SdkServices::SdkServices(SdkServices&&) noexcept = default;
SdkServices& SdkServices::operator=(SdkServices&&) noexcept = default;

SdkServices SdkServices::Resolve(const engine::Scene& scene) {
  SdkServices s;
  if (const auto* given = scene.Service<platform::OutsideServices>()) s.outside_ = *given;
  s.clock_ = scene.Service<platform::Clock>();
  if (!s.clock_) {
    // The Clock lives on the heap, so clock_ stays valid when the SdkServices object is moved.
    s.fallbackClock_ = platform::CreateSystemClock();
    s.clock_ = s.fallbackClock_.get();
  }
  const platform::OutsideServices& o = s.outside_;
  // One missing service is enough to create the whole desktop set.
  bool complete = o.platformInfo && o.reachability && o.mainThread && o.http && o.mediation &&
                  o.remoteConfig && o.analytics && o.social && o.attribution && o.storeReview &&
                  o.browser && o.clipboard;
  if (!complete) {
    platform::OutsideServiceOptions options;
    options.mode = platform::PlatformMode::Desktop;
    options.clock = s.clock_;
    s.fallback_ = platform::OutsideServiceSet::Create(options);
    s.outside_.FillFrom(s.fallback_->services());
  }
  return s;
}

platform::KeyValueStore& SdkServices::store() const { return PrefsStore::Store(); }
