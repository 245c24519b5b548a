#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}

namespace scene {

class GameWorld;

// Whether the headless player watches advertisements: `Always` takes every advertised offer
// (the location bonuses, the flying bonus, the ×2 buttons of the rewards) and watches each
// advertisement to the end; `Never` declines them and closes any advertisement that comes up
// early, without its reward.
enum class AdsPolicy { Never, Always };
// "never", "always".
std::optional<AdsPolicy> ParseAdsPolicy(std::string_view text);

// The reward features as a headless player uses them, for any bot: it claims the daily reward,
// takes the gifts as they open, spins its free spins and takes the prize, closes the reward
// cards, and, with AdsPolicy::Always, catches the flying bonus and takes the location bonus
// offers. It plays only by tapping the screen, a tap at a time, and lets a panel settle before
// it taps inside it. A bot calls CloseAdScreen, then Act, once per frame before its own moves
// and makes none of its own while either tapped.
class RewardsPlayer {
 public:
  static constexpr double kPanelSettle = 0.6;
  static constexpr double kOverlayLookInterval = 1.0;

  RewardsPlayer(GameWorld& world, AdsPolicy ads) : world_(world), ads_(ads) {}

  AdsPolicy ads() const { return ads_; }
  // An advertisement screen is up (a simulated phone's overlay or the desktop's test screen):
  // a rewarded one is watched to the end or closed early as the policy says, an interstitial is
  // closed. Returns whether it tapped.
  bool CloseAdScreen(double now);
  // One move with the reward features; returns whether it tapped.
  bool Act(double now);

 private:
  bool Tap(const engine::Button* button);
  // A look found something to wait for (a panel settling, a button about to show): the later
  // looks start nothing meanwhile.
  bool Wait();
  bool TapObject(const engine::GameObject* object);
  // True once the same thing has been on screen for kPanelSettle.
  bool Settled(const void* what, double now);
  bool RouletteWin(double now);
  bool RouletteGamePanel(double now);
  bool DailyPanel(double now);
  bool GiftPanel(double now);
  bool FlyCard(double now);
  bool OpenSideButtons(double now);
  bool CatchFlyBonus(double now);
  bool TakeOffer(double now);

  GameWorld& world_;
  AdsPolicy ads_;
  bool waiting_ = false;
  const void* settling_ = nullptr;
  double settlingSince_ = 0;
  double nextOverlayLook_ = 0;
  std::vector<engine::Ref<engine::GameObject>> testScreens_;
};

// What the reward features brought in this run: game seconds during which a boost or an
// auto-tapper ran, and the money the rewards paid (daily rewards, gifts, prizes, flying bonuses).
struct RewardTotals {
  double bonusSeconds = 0;
  double rewardIncome = 0;
};
RewardTotals CurrentRewardTotals();

}  // namespace scene
