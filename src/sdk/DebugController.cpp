/*
 * Keeps an on/off flag in the preferences store behind a cache for the run: isDebug fills the
 * cache on first use, and SetDebug decides from it.
 */
#include "sdk/DebugController.h"

#include "engine/Log.h"
#include "platform/KeyValueStore.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixRemoteConfig.h"
#include "state/PrefsStore.h"

namespace {
constexpr const char* kKey = "Veltrix_isDebug";
}

bool DebugController::isDebug() {
  if (cache_ < 0) cache_ = PrefsStore::Store().GetInt(kKey, 0);
  return cache_ == 1;
}

void DebugController::SetDebug() {
  VeltrixAgent* agent = Veltrix::Agent();
  if (!agent || !agent->RemoteConfig->GetValue<bool>("debug_WindowEnable")) return;
  bool wasOn = isDebug();
  PrefsStore::Store().SetInt(kKey, wasOn ? 0 : 1);
  engine::Log::Info(Veltrix::Tag() + "): Debug mode changed.");
  if (!wasOn) {
    // Set before CheckDebug, so an isDebug call made from there already answers true.
    cache_ = 1;
    agent->CheckDebug();
  }
}

void DebugController::DisableDebug() {
  PrefsStore::Store().SetInt(kKey, 0);
  cache_ = 0;
}
