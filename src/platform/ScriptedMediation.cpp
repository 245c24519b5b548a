/*
 * Turns each command given to the mediation SDK into a line of text in `calls`, the method's name
 * followed by its id or switch, so a test can check both content and order. Nothing here loads or
 * shows an ad: the ready answers come from flags the test sets, and listeners hear something when
 * the test calls Fire or FireInitialized. Banner position and colour are left out of the text, and
 * listener changes and ready questions are not recorded.
 */
#include "platform/ScriptedMediation.h"

#include <algorithm>

namespace platform {

void ScriptedMediation::AddListener(Listener* listener) {
  // A null listener is ignored and a second registration has no effect, so each listener gets one
  // call per fired event.
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void ScriptedMediation::RemoveListener(Listener* listener) {
  // Removing a listener that was not registered changes nothing.
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void ScriptedMediation::SetDoNotSell(bool v) {
  calls.push_back(std::string("SetDoNotSell ") + (v ? "true" : "false"));
}
void ScriptedMediation::SetHasUserConsent(bool v) {
  calls.push_back(std::string("SetHasUserConsent ") + (v ? "true" : "false"));
}
void ScriptedMediation::SetIsAgeRestrictedUser(bool v) {
  calls.push_back(std::string("SetIsAgeRestrictedUser ") + (v ? "true" : "false"));
}
void ScriptedMediation::SetSdkKey(std::string_view sdkKey) {
  // An empty key counts as not given; a later call overwrites the flag.
  sdkKeyGiven = !sdkKey.empty();
  calls.push_back("SetSdkKey");
}
void ScriptedMediation::Initialize() { calls.push_back("Initialize"); }
void ScriptedMediation::SetVerboseLogging(bool v) {
  calls.push_back(std::string("SetVerboseLogging ") + (v ? "true" : "false"));
}
void ScriptedMediation::CreateBanner(std::string_view id, BannerPosition) {
  calls.push_back("CreateBanner " + std::string(id));
}
void ScriptedMediation::SetBannerBackgroundColor(std::string_view id, engine::Color) {
  calls.push_back("SetBannerBackgroundColor " + std::string(id));
}
void ScriptedMediation::ShowBanner(std::string_view id) {
  calls.push_back("ShowBanner " + std::string(id));
}
void ScriptedMediation::HideBanner(std::string_view id) {
  calls.push_back("HideBanner " + std::string(id));
}
void ScriptedMediation::DestroyBanner(std::string_view id) {
  calls.push_back("DestroyBanner " + std::string(id));
}
void ScriptedMediation::LoadInterstitial(std::string_view id) {
  calls.push_back("LoadInterstitial " + std::string(id));
}
void ScriptedMediation::LoadRewardedAd(std::string_view id) {
  calls.push_back("LoadRewardedAd " + std::string(id));
}
bool ScriptedMediation::IsInterstitialReady(std::string_view) const { return interstitialReady; }
bool ScriptedMediation::IsRewardedAdReady(std::string_view) const { return rewardedReady; }
void ScriptedMediation::ShowInterstitial(std::string_view id) {
  calls.push_back("ShowInterstitial " + std::string(id));
}
void ScriptedMediation::ShowRewardedAd(std::string_view id) {
  calls.push_back("ShowRewardedAd " + std::string(id));
}
void ScriptedMediation::ShowMediationDebugger() { calls.push_back("ShowMediationDebugger"); }

void ScriptedMediation::ShowConsentFlow() {
  calls.push_back("ShowConsentFlow");
  // The flow counts as answered at once, so ConsentFlowStatus gives the new status as soon as this
  // returns.
  consentFlowStatus = consentFlowStatusAfterShow;
}

int ScriptedMediation::CountCalls(std::string_view prefix) const {
  // Compares the start of the text, so "LoadRewardedAd" counts the calls for every ad unit, while
  // "LoadRewardedAd rv-id" narrows it to ids starting with "rv-id". An empty prefix counts all
  // calls.
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [prefix](const std::string& c) {
    return std::string_view(c).substr(0, prefix.size()) == prefix;
  }));
}

void ScriptedMediation::FireInitialized(bool consentDialogApplies) {
  MediationConfiguration configuration;
  configuration.consentDialogApplies = consentDialogApplies;
  Fire([&](Listener& l) { l.OnSdkInitialized(configuration); });
}

}  // namespace platform
