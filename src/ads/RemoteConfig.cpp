/*
 * Fills the static record of tuning values: the defaults at Awake, then a rewrite of its fields by
 * UpdateData whenever the SDK's remote configuration raises its event.
 */
#include "ads/RemoteConfig.h"

#include "ads/VeltrixRemoteData.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixRemoteConfig.h"

void RemoteConfig::Awake() { remoteData = RemoteData{}; }

void RemoteConfig::Start() {
  VeltrixAgent* agent = Veltrix::Agent();
  if (!agent || !agent->RemoteConfig) return;
  // Subscribed before ApplyRemoteData, so an event raised during that call already reaches
  // UpdateData.
  listener_ = agent->RemoteConfig->isApplyNewDataAction.AddListener([this] { UpdateData(); });
  agent->RemoteConfig->ApplyRemoteData();
}

void RemoteConfig::OnDestroy() {
  // The agent may already be gone at the end of a run; never create one here.
  if (VeltrixAgent* agent = VeltrixAgent::Instance(); agent && agent->RemoteConfig)
    agent->RemoteConfig->isApplyNewDataAction.RemoveListener(listener_);
  listener_ = 0;
}

void RemoteConfig::UpdateData() {
  RemoteData& d = remoteData;
  // These two are constants, so the record's own 3 for adsGeneralUpgradeNum lasts only until the
  // first refresh.
  d.adsGeneralUpgradeNum = 2;
  d.levelAdsFloorOpen = 9;
  d.hotTubsFrequency = VeltrixRemoteData::hotTubsFrequency();
  d.flyBonusCoef = VeltrixRemoteData::flyBonusCoef();
  // The accessor gives whole seconds, while the field is a float.
  d.floatingRVFrequency = static_cast<float>(VeltrixRemoteData::floatingRVFrequency());
  d.moneyRewardMultiply = VeltrixRemoteData::moneyRewardMultiply();
  d.startTimeGiftLevel = VeltrixRemoteData::startTimeGiftLevel();
  d.startDailyLevel = VeltrixRemoteData::startDailyLevel();
  d.startRouletteLevel = VeltrixRemoteData::startRouletteLevel();
  d.openMapLevel = VeltrixRemoteData::openMapLevel();
  d.openSecondSpaLevel = VeltrixRemoteData::openSecondSpaLevel();
}
