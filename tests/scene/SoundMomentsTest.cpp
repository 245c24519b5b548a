#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/RewardHelper.h"
#include "economy/GameController.h"
#include "economy/LocationScript.h"
#include "economy/UIManager.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "floors/FloorWorld.h"
#include "platform/Haptics.h"
#include "platform/SoundRecorder.h"
#include "scene/SpaAmbience.h"
#include "scene/TapperBot.h"
#include "sound/SoundBook.h"
#include "state/CoinLimiter.h"

namespace {

using platform::SoundRecorder;
using sound::SoundId;

int Id(SoundId id) { return sound::ToInt(id); }

// The sounds played since `from`, in order.
std::vector<SoundId> PlayedSince(const SoundRecorder& r, size_t from) {
  std::vector<SoundId> ids;
  for (size_t i = from; i < r.events().size(); ++i)
    if (r.events()[i].kind == SoundRecorder::Kind::Play)
      ids.push_back(static_cast<SoundId>(r.events()[i].id));
  return ids;
}

bool Has(const std::vector<SoundId>& ids, SoundId id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

engine::Vector2 CentreOf(const engine::GameObject& o) {
  return o.rectTransform()->CanvasRect().center();
}

class SoundMoments : public ::testing::Test {
 protected:
  SoundRecorder& sound() { return *w.world().sound(); }
  size_t Mark() { return sound().events().size(); }
  FloorWorld w;
};

// A tap that sends a visitor is a tap and the visitor's fee a coin; a tap that hurries a
// treatment is a tap. Sound and vibration come together.
TEST_F(SoundMoments, TapsAndPaymentsOnTheFloor) {
  ASSERT_TRUE(w.RunUntil([&] { return w.Head(0) != nullptr; }, 5));
  size_t mark = Mark();
  size_t haptics = w.world().haptics()->taps.size();
  w.TapVisitor(*w.Head(0));
  w.Step();
  std::vector<SoundId> sent = PlayedSince(sound(), mark);
  EXPECT_TRUE(Has(sent, SoundId::Coin));
  EXPECT_TRUE(Has(sent, SoundId::Tap));
  EXPECT_EQ(w.world().haptics()->taps.size(), haptics + 1);

  spaController& place = w.Place(0, 1);
  ASSERT_TRUE(w.RunUntil([&] { return place.isWash && place.boxCollider2D->enabled(); }, 8));
  mark = Mark();
  w.TapPlace(place);
  w.Step();
  EXPECT_EQ(PlayedSince(sound(), mark), std::vector<SoundId>{SoundId::Tap});
}

// The level-up panel opens with the fanfare; taking the reward closes it with a coin; the new
// floor it brings is announced with the chord.
TEST_F(SoundMoments, LevelUpRewardAndTheNewFloor) {
  w.Step();
  size_t mark = Mark();
  w.economy().Open();  // the level before the first floor above, then a level-up
  EXPECT_EQ(PlayedSince(sound(), mark), std::vector<SoundId>{SoundId::LevelUp});
  ASSERT_EQ(w.stats().lvl, 10);
  w.Run(0.5);
  mark = Mark();
  w.economy().LevelUpClose();
  w.Step();
  std::vector<SoundId> closed = PlayedSince(sound(), mark);
  EXPECT_TRUE(Has(closed, SoundId::PanelClose));
  EXPECT_TRUE(Has(closed, SoundId::Coin));
  EXPECT_TRUE(Has(closed, SoundId::FloorOpen));
  EXPECT_TRUE(Has(closed, SoundId::PanelOpen));  // the announcement's panel
  // Its OK button puts it away with the closing sound.
  engine::GameObject& card = *UIManager::Instance()->openStagePanel.current;
  w.Run(0.5);
  mark = Mark();
  w.world().input().TapCanvas(CentreOf(*card.FindChild("Body/OpenStageCard/OpenStageOkButton")));
  w.Run(0.2);
  EXPECT_TRUE(Has(PlayedSince(sound(), mark), SoundId::PanelClose));
}

TEST_F(SoundMoments, APlaceBoughtAndARewardTaken) {
  w.Step();
  size_t mark = Mark();
  w.Floor(0).AddPlace(1);
  EXPECT_EQ(PlayedSince(sound(), mark), std::vector<SoundId>{SoundId::Purchase});
  w.Run(1);
  mark = Mark();
  RewardHelper::AddRewardToCurrentMoney(500);
  EXPECT_EQ(PlayedSince(sound(), mark), std::vector<SoundId>{SoundId::Coin});
}

// The settings drop-down sounds as it opens and closes; its sound switch silences everything at
// once (the ambience too), is saved at once, and brings it all back.
TEST_F(SoundMoments, TheSoundSwitchSilencesEverythingAndIsRemembered) {
  GeneratedUI::TitlePanel& title = UIManager::Instance()->titlePanel;
  engine::GameObject* soundButton = title.settingsPanel->gameObject().FindChild("SoundButton");
  ASSERT_NE(soundButton, nullptr);
  w.Run(0.5);
  const int water = Id(SoundId::AmbienceWater);
  EXPECT_GT(sound().LoopVolume(water), 0);

  size_t mark = Mark();
  w.world().input().TapCanvas(CentreOf(title.settingButton->gameObject()));
  w.Run(0.5);
  EXPECT_EQ(PlayedSince(sound(), mark), std::vector<SoundId>{SoundId::PanelOpen});
  w.world().input().TapCanvas(CentreOf(*soundButton));
  w.Step();
  EXPECT_EQ(w.stats().sound, 0);
  EXPECT_EQ(soundButton->GetComponent<engine::Image>()->sprite, "ui/toggle_off");
  EXPECT_EQ(w.store().GetInt("sound", -1), 0);
  EXPECT_FALSE(w.store().HasPendingWrites());  // flushed, not just pending
  EXPECT_EQ(sound().LoopVolume(water), 0);

  // A minute of play with the switch off: taps, fees, tips, a level-up, not a sound.
  mark = Mark();
  scene::TapperBot bot(w.world());
  for (int i = 0; i < 60 * 60; ++i) {
    w.Step();
    bot.Act();
  }
  EXPECT_TRUE(PlayedSince(sound(), mark).empty());
  EXPECT_EQ(sound().LoopVolume(water), 0);
  EXPECT_GT(w.world().haptics()->taps.size(), 0u);  // the game went on around the silence

  // The drop-down stayed open: the switch is right there to turn the sound on again.
  w.world().input().TapCanvas(CentreOf(*soundButton));
  w.Step();
  EXPECT_EQ(w.stats().sound, 1);
  EXPECT_EQ(w.store().GetInt("sound", -1), 1);
  EXPECT_EQ(soundButton->GetComponent<engine::Image>()->sprite, "ui/toggle_on");
  EXPECT_GT(sound().LoopVolume(water), 0);
}

TEST(SoundSwitch, TheSavedSettingIsHonouredFromTheFirstFrame) {
  FloorWorld w([](platform::KeyValueStore& s) { s.SetInt("sound", 0); });
  engine::GameObject* soundButton =
      UIManager::Instance()->titlePanel.settingsPanel->gameObject().FindChild("SoundButton");
  w.Run(1);
  EXPECT_EQ(soundButton->GetComponent<engine::Image>()->sprite, "ui/toggle_off");
  EXPECT_TRUE(w.world().sound()->events().empty());
}

// A frame in which every floor pays many times (the busiest spa there is): the coins stay a few
// a second.
TEST_F(SoundMoments, TheCoinRateHoldsUnderAFullLoadFrame) {
  w.Step();
  const int coin = Id(SoundId::Coin);
  int before = sound().PlayCount(coin);
  for (int frame = 0; frame < 180; ++frame) {
    for (int k = 0; k < 200; ++k) w.economy().TakeProfit("1", 0);
    w.Step();
  }
  int clinks = sound().PlayCount(coin) - before;
  EXPECT_LE(clinks, static_cast<int>(3.0 * 1e6 / CoinLimiter::kGapMicros) + 1);
  EXPECT_GE(clinks, 10);
}

// The ambience of each open floor in view: the hot tubs' water at the start; the sauna's steam
// once it opens; nothing from the first house when the camera shows the second.
TEST(SpaAmbienceTest, FollowsTheOpenFloorsInView) {
  FloorWorld w([](platform::KeyValueStore& s) { FloorWorld::OpenAtStart(s, 1, 1, 10); });
  w.Run(0.2);
  SoundRecorder& sound = *w.world().sound();
  const int water = Id(SoundId::AmbienceWater), steam = Id(SoundId::AmbienceSteam);
  const int mud = Id(SoundId::AmbienceMud);
  EXPECT_GT(sound.LoopVolume(water), 0);
  EXPECT_GT(sound.LoopVolume(steam), 0);
  EXPECT_EQ(sound.LoopVolume(mud), 0);  // the mud baths are in view but locked
  EXPECT_LE(sound.LoopVolume(water), sound::Info(SoundId::AmbienceWater).volume);

  auto* ambience = w.scene().FindObjectOfType<scene::SpaAmbience>();
  ASSERT_NE(ambience, nullptr);
  // The hot tubs (2.6 tall, centred at -3.5) scrolled half out of view are half as loud; the
  // sauna above them stays in full view.
  engine::GameObject& camera = *w.scene().Find("Main Camera");
  EXPECT_NEAR(ambience->Levels()[static_cast<size_t>(water)], 1, 1e-5);
  camera.transform().SetPosition({0, -3.5f + 6.4f, -10});
  EXPECT_NEAR(ambience->Levels()[static_cast<size_t>(water)], 0.5f, 1e-3);
  EXPECT_NEAR(ambience->Levels()[static_cast<size_t>(steam)], 1, 1e-5);
  camera.transform().SetPosition({0, 0, -10});

  LocationScript* location = w.scene().FindObjectOfType<LocationScript>();
  ASSERT_NE(location, nullptr);
  location->ChangeLocation(1);
  w.Run(0.2);
  EXPECT_EQ(sound.LoopVolume(water), 0);
  EXPECT_EQ(sound.LoopVolume(steam), 0);
  location->ChangeLocation(0);
  w.Run(0.2);
  EXPECT_NEAR(ambience->Levels()[static_cast<size_t>(water)], 1, 1e-5);
}

TEST_F(SoundMoments, PausingTheGamePausesTheSound) {
  w.Run(0.2);
  w.scene().NotifyPause(true);
  EXPECT_TRUE(sound().paused());
  size_t mark = Mark();
  w.economy().TakeProfit("5", 0);
  EXPECT_TRUE(PlayedSince(sound(), mark).empty());
  w.scene().NotifyPause(false);
  EXPECT_FALSE(sound().paused());
  w.Run(0.5);
  w.economy().TakeProfit("5", 0);
  EXPECT_TRUE(Has(PlayedSince(sound(), mark), SoundId::Coin));
}

// Sound draws no random numbers and changes no timing: the quick player's game is the same to
// the coin with the switch on or off.
TEST(SoundSwitch, TheGameIsTheSameWithOrWithoutSound) {
  auto play = [](int soundSetting) {
    FloorWorld w([&](platform::KeyValueStore& s) { s.SetInt("sound", soundSetting); }, 7);
    scene::TapperBot bot(w.world());
    for (int i = 0; i < 90 * 60; ++i) {
      w.Step();
      bot.Act();
    }
    return w.stats().money + "/" + w.stats().exp + "/" + std::to_string(w.stats().lvl);
  };
  std::string on = play(1), off = play(0);
  EXPECT_EQ(on, off);
}

}  // namespace
