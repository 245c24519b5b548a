/*
 * Builds the in-memory clipboard and runs waiting callbacks after taking them off their list, so
 * one that queues again waits for the next completion.
 */
#include "platform/ScriptedServices.h"

namespace platform {

std::unique_ptr<Clipboard> CreateMemoryClipboard() { return std::make_unique<ScriptedClipboard>(); }

void ScriptedAnalytics::CompleteChecks(int status) {
  std::vector<std::function<void(int)>> waiting;
  waiting.swap(checks);
  for (auto& done : waiting)
    if (done) done(status);
}

void ScriptedSocialSdk::CompleteInitialization() {
  // Set first, so the callbacks already see IsInitialized() as true.
  initialized = true;
  std::vector<std::function<void()>> waiting;
  waiting.swap(initializations);
  for (auto& done : waiting)
    if (done) done();
}

}  // namespace platform
