#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

// The reward features' way to a rewarded advertisement: the SDK agent's ad controller with the
// feature's placement. `onResult` runs later with whether the reward was earned, and only while
// `owner` is still alive (an advertisement may end after the scene). Returns false, with the
// feature's log line, when no advertisement could be started; then `onResult` never runs.
class RewardAd {
 public:
  static bool Show(engine::Component& owner, std::string_view placement,
                   std::function<void(bool)> onResult, std::string_view failureLine);
};
