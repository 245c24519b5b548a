/*
 * Answers whether a rewarded ad is ready and keeps its object's root across scene changes.
 */
#include "ads/ShowAds.h"

#include "ads/MyMaxMediation.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

bool ShowAds::IsRewardAdReady() { return MyMaxMediation::CheckIfAdIsReady(); }

void ShowAds::Awake() { RegisterAtCreation(*this, false); }

void ShowAds::InitSingleton() { scene().DontDestroyOnLoad(gameObject().root()); }
