#pragma once

#include "engine/Scene.h"

namespace scene {

// Builds the reward features of the main scene from assets/scene/rewards.json, once the floors
// and the panels exist: the network-time clock (its address from the scene's TimeServerAddress,
// else the setting), the stepped actions, the two houses' timed bonuses on their house panels,
// the flying bonus and its reward card, the auto-tap hands (template "AutoTapHand"), the daily
// rewards with their panel (built from the table), the time gifts and the roulette, each wired to
// its panel and side button. A missing or malformed table is one logged line: the features then
// have no entries and stay closed.
void BuildRewards(engine::Scene& scene);

}  // namespace scene
