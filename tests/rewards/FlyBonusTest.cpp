#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/RemoteConfig.h"
#include "economy/Utility.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "rewards/FlyBonus.h"
#include "state/AmountText.h"
#include "state/Stats.h"
#include "support/RewardsWorld.h"

namespace {

double Money() { return amount::ParseOr(Stats::getInstanse().money, 0, "money"); }

TEST(FlyBonusTest, TheAdvertisementPaysTwiceTheRewardThatGrowsWithTheExperienceTarget) {
  struct {
    const char* target;
    float coef;
    double pays;
  } cases[] = {{"1250", 2, 200}, {"62.5", 1, 4}, {"37.5", 1, 4}, {"12.5", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    RewardsWorld w;
    w.Step();
    FlyBonus& fly = *FlyBonus::Instance();
    Stats::getInstanse().ExpToLvl = c.target;
    RemoteConfig::remoteData.flyBonusCoef = c.coef;
    double before = Money();
    fly.OpenPanel();
    EXPECT_DOUBLE_EQ(fly.doubleReward, c.pays);
    w.CloseAd(true);
    EXPECT_DOUBLE_EQ(Money() - before, c.pays);
    EXPECT_DOUBLE_EQ(fly.moneyPaid, c.pays);
    // The card tells what came in, over the dimming overlay, until it is closed.
    EXPECT_TRUE(fly.rewardCardOpen());
    EXPECT_EQ(fly.rewardCardAmount->text, std::string("+").append(Utility::FormatAmount(c.pays)));
    EXPECT_TRUE(Utility::isActive);
    w.Run(0.5);
    w.Tap(fly.rewardCardClose->gameObject());
    w.Step();
    EXPECT_FALSE(fly.rewardCardOpen());
    EXPECT_FALSE(Utility::isActive);
  }
}

TEST(FlyBonusTest, ItFliesAcrossTheScreenOnItsPeriodAndATapWithoutTheAdPaysNothing) {
  RewardsWorld w;
  w.Step();
  FlyBonus& fly = *FlyBonus::Instance();
  fly.flyTime = 60;  // as the remote floatingRVFrequency of 60 would set it at start
  fly.flyTimer = 0;
  engine::GameObject& object = *fly.flyBonus;
  std::vector<double> starts;
  std::vector<float> xs;
  bool was = false;
  while (w.Now() < 215) {
    w.Step();
    bool shown = object.activeSelf();
    if (shown && !was) starts.push_back(w.Now());
    if (shown && starts.size() == 1) xs.push_back(object.rectTransform()->anchoredPosition().x);
    was = shown;
  }
  // A flight every 70 seconds: 60 waiting and 10 flying, from one side of the screen to the other.
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(starts[1] - starts[0], 70, 0.05);
  EXPECT_NEAR(starts[2] - starts[1], 70, 0.05);
  EXPECT_LT(xs.front(), 0);
  EXPECT_GT(xs.back(), 720);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);

  // Caught, and the advertisement closed early: nothing is paid and it is gone until next time.
  while (!object.activeSelf() || object.rectTransform()->anchoredPosition().x < 300) w.Step();
  engine::LogCapture log;
  double before = Money();
  w.Tap(fly.openPanelButton->gameObject());
  w.Step();
  EXPECT_FALSE(object.activeSelf());
  w.CloseAd(false);
  EXPECT_DOUBLE_EQ(Money(), before);
  EXPECT_FALSE(fly.rewardCardOpen());
  EXPECT_TRUE(log.Contains("Report Score failed"));
}

}  // namespace
