/*
 * Chains the two asynchronous review steps, answering false when there is no agent or the request
 * fails.
 */
#include "sdk/AndroidBridge.h"

#include "platform/StoreReview.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"

void AndroidBridge::ShowReview(std::function<void(bool)> callback) {
  VeltrixAgent* agent = Veltrix::Agent();
  if (!agent) {
    if (callback) callback(false);
    return;
  }
  // Both steps test this reference when they finish; once the agent is gone, the callback is
  // dropped unanswered.
  engine::Ref<VeltrixAgent> owner = agent;
  agent->services().storeReview().RequestReviewFlow([owner, callback](bool ok) {
    if (!owner) return;
    if (!ok) {
      if (callback) callback(false);
      return;
    }
    owner->services().storeReview().LaunchReviewFlow([owner, callback](bool launched) {
      if (owner && callback) callback(launched);
    });
  });
}
