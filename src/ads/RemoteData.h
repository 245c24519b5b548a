#pragma once

// The game's remote tuning values with their built-in defaults. The defaults hold from the
// creation of the RemoteConfig object until the first refresh from the SDK.
struct RemoteData {
  // An upgrade is offered for an advertisement only when this is 0; every refresh sets it to 2.
  int adsGeneralUpgradeNum = 3;
  // Per-floor advertisement-upgrade rhythm: n, levels divisible by n; -1, every level; 0, level 0.
  int hotTubsFrequency = 3;
  float flyBonusCoef = 3;
  // Seconds between flying-bonus flights.
  float floatingRVFrequency = 90;
  // The advertised level jump adds 10 minus this; every refresh sets it to 9.
  int levelAdsFloorOpen = 9;
  float moneyRewardMultiply = 50;
  int startTimeGiftLevel = 2;
  int startDailyLevel = 4;
  int startRouletteLevel = 6;
  int openMapLevel = 5;
  // Opens the second location; its floors open at this level + 0, 10, ... 60.
  int openSecondSpaLevel = 30;
};
