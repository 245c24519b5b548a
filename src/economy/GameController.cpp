/*
 * Runs the game's money, experience and level-up cycle. Start launches three endless tasks that
 * refresh the labels, the income figure and the experience bar each frame. AddProfit feeds money
 * and experience; once the target is reached, ExperienceCheck calls LevelUpOpen, which raises the
 * level, opens floors through CheckFloorLevels and sets the next target through GrowTarget. The
 * reward is paid later by PayReward, plain or doubled after an ad, with levelUpShown_ letting one
 * panel pay only once. A rewarded ad can also jump the level through LevelUp without the panel,
 * and stageOpen then carries the floor announcement to the next payment.
 */
#include "economy/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "ads/Placements.h"
#include "ads/RemoteConfig.h"
#include "ads/RewardedCall.h"
#include "ads/ShowAds.h"
#include "economy/HouseMoney.h"
#include "economy/SpaHooks.h"
#include "economy/Utility.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "floors/FloorTraits.h"
#include "floors/stageController.h"
#include "sdk/AnalyticsController.h"
#include "sdk/ConnectionControls.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "state/AmountText.h"
#include "state/GameSound.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"
#include "ui/ElementState.h"

namespace {

using element::SetShown;

// Per-frame readers take a damaged text as the safe value without logging every frame.
float QuietSingle(const std::string& text, float fallback) {
  return amount::ParseSingle(text).value_or(fallback);
}

AnalyticsController* Analytics() {
  VeltrixAgent* agent = Veltrix::Agent();
  return agent ? agent->Analytics.get() : nullptr;
}

// Levels saturate: a save at the largest level stays there instead of wrapping to the smallest.
int RaisedLevel(int lvl, int by) {
  int64_t raised = static_cast<int64_t>(lvl) + by;
  return static_cast<int>(std::clamp<int64_t>(raised, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

}  // namespace

GameController::GameController() {
  for (const char* name : Stats::kOpenStageNames) stagesTitle.emplace_back(name);
}

void GameController::Start() {
  stageOpen = false;
  Register(*this);
  for (auto& ref : adsLvlUpButtons) {
    if (engine::Button* b = ref.Get()) {
      // Every button shares one handler, since the jump depends on the level and not on the
      // button. All start hidden until ApplyJumpButtonRule shows one.
      b->onClick.AddListener([this] { AdsLevelUp(); });
      SetShown(&b->gameObject(), false);
    }
  }
  AnnounceDebug("GameController");
  StartTask(MoneyLabels());
  StartTask(IncomeFigure());
  StartTask(ExperienceCheck());
}

engine::Task GameController::MoneyLabels() {
  std::string shownMoney;
  int shownLevel = -1;
  for (;;) {
    const Stats& s = Stats::getInstanse();
    // The empty-text test makes the first pass write the label even when the stored money is
    // itself empty and so equals shownMoney.
    if (engine::Text* t = moneyText.Get(); t && (s.money != shownMoney || t->text.empty())) {
      shownMoney = s.money;
      t->text = Utility::FormatAmount(static_cast<double>(QuietSingle(s.money, 0)));
    }
    if (engine::Text* t = levelText.Get(); t && s.lvl != shownLevel) {
      shownLevel = s.lvl;
      t->text = "LEVEL " + std::to_string(s.lvl);
    }
    co_await engine::NextFrame();
  }
}

engine::Task GameController::IncomeFigure() {
  for (;;) {
    // The sum below reads kFloors entries, so the list must be at least that long whatever its
    // size was before.
    if (stagesProfit.size() < static_cast<size_t>(kFloors)) stagesProfit.resize(kFloors, 0);
    size_t n = std::min(stageControllers.size(), stagesProfit.size());
    for (size_t i = 0; i < n; ++i) {
      const ::stageController* sc = stageControllers[i].Get();
      // A floor without a controller counts as 0 instead of keeping its last figure.
      stagesProfit[i] = sc ? sc->stageFeeDouble : 0;
    }
    double sum = 0;
    for (int i = 0; i < kFloors; ++i) sum += stagesProfit[static_cast<size_t>(i)];
    profitInSec = sum;
    co_await engine::NextFrame();
  }
}

engine::Task GameController::ExperienceCheck() {
  for (;;) {
    const Stats& s = Stats::getInstanse();
    float e = QuietSingle(s.exp, 0);
    if (isForMarketingDebug) e *= static_cast<float>(s.lvl) * 5.0f;
    float t = QuietSingle(s.ExpToLvl, 100);
    if (engine::Image* bar = expSlider.Get()) bar->SetFillAmount(e / t);
    // Written as a negation so that a NaN counts as reached too. LevelUpOpen resets exp to 0 and
    // leaves a target of at least 1, so the next frame does not fire again.
    if (!(e < t)) LevelUpOpen();
    ApplyJumpButtonRule();
    co_await engine::NextFrame();
  }
}

void GameController::ApplyJumpButtonRule() {
  int lvl = Stats::getInstanse().lvl;
  // One button per ten levels: level 27 looks at button 2, and with levelAdsFloorOpen at 7 shows
  // it if an ad is ready. Only the current ten's button is touched here; the others are hidden
  // where floors open or a jump is granted.
  int index = lvl / 10;
  if (index < 0 || index >= static_cast<int>(adsLvlUpButtons.size())) return;
  engine::Button* b = adsLvlUpButtons[static_cast<size_t>(index)].Get();
  if (!b) return;
  bool show = lvl % 10 == RemoteConfig::remoteData.levelAdsFloorOpen && ShowAds::IsRewardAdReady();
  SetShown(&b->gameObject(), show);
}

void GameController::AddProfit(float m, int houseId) {
  HouseMoney* banks = HouseMoney::Instance();
  // Coins heard are coins seen: a house off screen fills its bank quietly.
  if (!banks || houseId == banks->currentHouseId) GameSound::Coin(static_cast<double>(m));
  if (banks)
    banks->TryAddProfit(houseId, static_cast<double>(m));
  else
    amount::AddMoney(static_cast<double>(m), false);  // no banks in the scene: straight to money
  Stats& s = Stats::getInstanse();
  float e = amount::ParseSingleOr(s.exp, 0, "exp");
  // Experience stops growing once the target is reached, but the last payment may overshoot: 90 of
  // 100 plus 25 gives 115, and further payments leave it there. GrowTarget drops the surplus.
  if (e < amount::ParseSingleOr(s.ExpToLvl, 100, "expToLvl")) e = e + m;
  s.exp = amount::FormatExp(e);
  PrefsStore::SetString("exp", s.exp);
  PrefsStore::Save();
}

void GameController::TakeProfit(const std::string& stageProfit, int houseId) {
  AddProfit(amount::ParseSingleOr(stageProfit, 0, "profit"), houseId);
}

void GameController::TakeStarProfit(const std::string& stageProfit, int houseId) {
  AddProfit(4 * amount::ParseSingleOr(stageProfit, 0, "profit"), houseId);
}

bool GameController::IsAdsUpgrade(int lvl, bool isGeneral) const {
  const RemoteData& r = RemoteConfig::remoteData;
  bool result;
  if (isGeneral) {
    result = r.adsGeneralUpgradeNum == 0;
  } else {
    int f = r.hotTubsFrequency;
    // -1 makes every level an ad upgrade. 0 is handled apart because the remainder would divide by
    // zero, and then only level 0 counts. With 3, levels 0, 3, 6 and so on do.
    result = f == -1 ? true : f == 0 ? lvl == 0 : lvl % f == 0;
  }
  if (result) DebugLine("IsAdsUpgrade");
  return result;
}

// Without an agent or a connection object nothing can forbid the level, so the answer is yes.
bool GameController::LaunchAllowed() {
  VeltrixAgent* agent = Veltrix::Agent();
  return !agent || !agent->NetConnection || agent->NetConnection->isAllowLaunch();
}

void GameController::LevelUpOpen() {
  DebugLine("LevelUpOpen");
  if (TutorialSteps* tutor = TutorialSteps::RunningAt(7)) tutor->step = 8;
  if (engine::Animator* panel = levelUpPanel.Get()) panel->SetBool("isOpen", true);
  Utility::MediumVibrate();
  GameSound::Play(sound::SoundId::LevelUp);
  Utility::isActive = true;
  levelUpShown_ = true;
  Stats& s = Stats::getInstanse();
  // Read before GrowTarget replaces it: both the reward and the next target derive from the target
  // just reached.
  double x = amount::ParseOr(s.ExpToLvl, 100, "expToLvl");
  if (engine::Button* b = doubleRewardButton.Get()) b->interactable = Utility::ButtonAvailable();
  // Half the target, in single precision: 1163 gives 581.5, which rounds to the even 582.
  float half = static_cast<float>(x) * 0.01f;
  half = half * 50.0f;
  reward = static_cast<double>(engine::RoundToEven(half));
  if (engine::Text* t = levelReward.Get()) t->text = Utility::FormatAmount(reward);
  if (AnalyticsController* analytics = Analytics()) analytics->EventLevelComplete(0);
  bool rose = false;
  // When launching is not allowed the level stays, yet the panel still opens and the target still
  // grows, which keeps ExperienceCheck from firing on every frame.
  if (LaunchAllowed()) {
    s.lvl = RaisedLevel(s.lvl, 1);
    rose = true;
  }
  if (VeltrixAgent* agent = Veltrix::Agent()) agent->GameLevelNumber(s.lvl);
  if (AnalyticsController* analytics = Analytics()) analytics->EventLevelStart(0);
  // CheckFloorLevels compares for equality, so it runs after the level has risen, and only then.
  if (rose) CheckFloorLevels();
  GrowTarget(x);
}

// Multiplies the target by expCoof and empties the experience. With a target of 100 and expCoof 2
// the next target is 200 and expCoof falls to 1.9, so targets grow more slowly as levels pass.
void GameController::GrowTarget(double target) {
  Stats& s = Stats::getInstanse();
  float next = s.expCoof * static_cast<float>(target);
  float n = engine::RoundToEven(next);
  // The target stays a whole number from 1 to the largest float: past it the product is infinite,
  // which as a target would read as no target at all and make every frame a level-up.
  if (std::isnan(n))
    n = engine::RoundToEven(static_cast<float>(target));
  else
    n = std::clamp(n, 1.0f, std::numeric_limits<float>::max());
  // Repeated single-precision subtraction from 2 ends just below 1.4 (1.3999999), where it stays.
  if (s.expCoof > 1.4f) s.expCoof -= 0.1f;
  PrefsStore::SetFloat("expCoof", s.expCoof);
  s.ExpToLvl = amount::FormatInteger(static_cast<double>(n));
  s.exp.assign(1, '0');  // `= "0"` trips GCC 12's -Wrestrict at -O3
  // The callers raise lvl without storing it; it is saved here together with the target and the
  // cleared experience.
  PrefsStore::SetInt("lvl", s.lvl);
  PrefsStore::SetString("expToLvl", s.ExpToLvl);
  PrefsStore::SetString("exp", s.exp);
  PrefsStore::Save();
}

void GameController::PayReward(double amountToPay) {
  // The amount arrives as a copy, so overwriting reward below does not change what is paid or
  // heard.
  amount::AddMoney(amountToPay, false);
  Stats& s = Stats::getInstanse();
  // GrowTarget has already run, so this is a tenth of the new target: 200 gives 20. It stands as
  // reward until the next LevelUpOpen computes half of the target reached.
  float tenth = amount::ParseSingleOr(s.ExpToLvl, 100, "expToLvl") / 10.0f;
  reward = static_cast<double>(engine::RoundToEven(tenth));
  s.levelRewardValue = amount::Format(reward);
  PrefsStore::SetString("levelReward", s.levelRewardValue);
  if (engine::Animator* panel = levelUpPanel.Get()) panel->SetBool("isOpen", false);
  Utility::isActive = false;
  Utility::LightVibrate();
  GameSound::Play(sound::SoundId::PanelClose);
  GameSound::Coin(amountToPay);
  levelUpShown_ = false;
  // Each opened floor is announced once, at the first closing after it opened (a jump's floor
  // too); announcing it again at every later closing would tell of a floor that is not new.
  if (stageOpen) {
    stageOpen = false;
    NewStageOpen();
  }
}

void GameController::LevelUpClose() {
  // Only an open panel pays: a second press of the take button must not pay again.
  if (!levelUpShown_) return;
  DebugLine("LevelUpClose");
  PayReward(reward);
  ads::ShowRequestedInterstitial(Placements::kLevelUpClosed);
}

void GameController::ShowRewarded(std::string_view placement,
                                  void (GameController::*onResult)(bool)) {
  // The outcome comes back through the member function given; on false the handlers here log a
  // line and grant nothing.
  ads::ShowRewardedFor(*this, placement, onResult);
}

void GameController::DoubleReward() {
  DebugLine("DoubleReward");
  ShowRewarded(Placements::kLevelUpReward, &GameController::IsLevelUpDoubleReward);
}

void GameController::IsLevelUpDoubleReward(bool isTrue) {
  if (!isTrue) {
    engine::Log::Info("Report Score failed");
    return;
  }
  // The panel may have been closed and paid while the ad ran; the doubled reward must not come on
  // top of that.
  if (!levelUpShown_) return;
  PayReward(2 * reward);
}

void GameController::CheckFloorLevels() {
  Stats& s = Stats::getInstanse();
  int second = RemoteConfig::remoteData.openSecondSpaLevel;
  for (int floor = 0; floor < kFloors; ++floor) {
    std::optional<int> threshold = FloorTraits::Of(floor).OpenLevel(second);
    // Equality, not "at least": a level that jumps past a threshold does not open that floor here.
    if (!threshold || s.lvl != *threshold) continue;
    Stats::Floor& f = s.stage(floor);
    // A floor opened before (the second house's level raised remotely since) stays as it is.
    if (f.PlacesOpened != 0) continue;
    ::stageController* sc = floor < static_cast<int>(stageControllers.size())
                                ? stageControllers[static_cast<size_t>(floor)].Get()
                                : nullptr;
    if (!sc) {
      engine::Log::Warning("GameController: no floor controller for floor " +
                           std::to_string(floor));
      continue;
    }
    sc->OpenStage(f.PlacesOpened, f.PlacesCanBeOpened, statkeys::PlacesOpened(floor),
                  statkeys::PlacesCanBeOpened(floor));
    stageOpen = true;
    // Titles and pictures are indexed from floor 1, so floor 3 uses entry 2. If several floors
    // open at one level, the last is the one announced.
    stageOpened = floor - 1;
    if (floor < static_cast<int>(adsLvlUpButtons.size()))
      if (engine::Button* b = adsLvlUpButtons[static_cast<size_t>(floor)].Get())
        SetShown(&b->gameObject(), false);
  }
}

void GameController::AdsLevelUp() {
  DebugLine("AdsLevelUp");
  ShowRewarded(Placements::kAdsOpenFloor, &GameController::IsAdsLevelUp);
}

void GameController::IsAdsLevelUp(bool isTrue) {
  if (!isTrue) {
    engine::Log::Info("Report Score failed");
    return;
  }
  LevelUp();
  GameSound::Play(sound::SoundId::LevelUp);
  // The level has moved on, so every jump button is hidden; ApplyJumpButtonRule shows one again
  // when its level comes.
  for (auto& ref : adsLvlUpButtons)
    if (engine::Button* b = ref.Get()) SetShown(&b->gameObject(), false);
}

void GameController::LevelUp() {
  DebugLine("LevelUp");
  Stats& s = Stats::getInstanse();
  double x = amount::ParseOr(s.ExpToLvl, 100, "expToLvl");
  if (AnalyticsController* analytics = Analytics()) analytics->EventLevelComplete(0);
  // Lands on a multiple of ten from the level where the button shows: with levelAdsFloorOpen at 7,
  // level 17 rises by 3 to 20.
  s.lvl = RaisedLevel(s.lvl, 10 - RemoteConfig::remoteData.levelAdsFloorOpen);
  if (VeltrixAgent* agent = Veltrix::Agent()) agent->GameLevelNumber(s.lvl);
  if (AnalyticsController* analytics = Analytics()) analytics->EventLevelStart(0);
  CheckFloorLevels();
  GrowTarget(x);
}

void GameController::NewStageOpen() {
  DebugLine("NewStageOpen");
  SetShown(OpenStagePanel.Get(), true);
  GameSound::Play(sound::SoundId::FloorOpen);
  if (engine::Animator* anim = imgAnimator.Get()) anim->SetBool("show", true);
  // For floor 0 stageOpened is -1, which becomes a huge index here; the size checks then leave
  // title and picture as they were.
  size_t i = static_cast<size_t>(stageOpened);
  if (engine::Text* t = titleText.Get(); t && i < stagesTitle.size()) t->text = stagesTitle[i];
  if (engine::Image* img = stageImg.Get(); img && i < stageSprites.size())
    img->sprite = stageSprites[i];
  ads::ShowRequestedInterstitial(Placements::kOpenFloor);
}

void GameController::Open() {
  Stats& s = Stats::getInstanse();
  // Raises the level to the next one ending in 9, so that LevelUpOpen can carry it to a multiple
  // of ten: 14 becomes 19, then 20 if launching is allowed. Above 109 the level is left alone and
  // LevelUpOpen adds its usual one.
  for (int level = 9; level <= 109; level += 10) {
    if (level >= s.lvl) {
      s.lvl = level;
      break;
    }
  }
  LevelUpOpen();
}
