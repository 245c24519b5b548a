#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "diag/DebugSwitch.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/Task.h"
#include "engine/Text.h"

class stageController;

// The spa's economy, one scene component. From its first frame three loops run every frame: the
// money and level labels, the income figure (one entry fee of every open floor), and the
// experience check that opens the level-up panel once the target is reached. Every payment of a
// visitor, a star visitor or a spa treatment arrives through TakeProfit / TakeStarProfit and
// turns into coins (through the house banks) and experience. It pays the level-up reward, plain or
// doubled for an advertisement, opens floors when the level reaches their thresholds, offers the
// advertised level jump one level before each, and announces a new floor when the level-up panel
// next closes (once: `stageOpen` is cleared by the announcement). A found singleton (`Instance`)
// and, from its first frame, a registered one (`instance`).
class GameController : public engine::Component,
                       public DebugSwitch,
                       public engine::FoundSingleton<GameController>,
                       public engine::RegisteredSingleton<GameController> {
 public:
  static constexpr int kFloors = 12;

  bool isForMarketingDebug = false;
  engine::Ref<engine::Text> moneyText;
  engine::Ref<engine::Image> expSlider;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Button> lvlUpButton;
  // One advertised level-jump button per decade of levels (index = level / 10).
  std::vector<engine::Ref<engine::Button>> adsLvlUpButtons;
  engine::Ref<engine::Text> levelUpText;
  engine::Ref<engine::Animator> levelUpPanel;
  engine::Ref<engine::Text> levelReward;
  std::vector<engine::Ref<::stageController>> stageControllers;
  engine::Ref<engine::Button> doubleRewardButton;
  double profitInSec = 0;
  std::vector<double> stagesProfit = std::vector<double>(kFloors, 0.0);
  double reward = 0;

  // The new-floor announcement.
  engine::Ref<engine::GameObject> OpenStagePanel;
  engine::Ref<engine::Image> stageImg;
  engine::Ref<engine::ParticleSystem> openParticles;
  bool stageOpen = false;
  std::vector<std::string> stageSprites;  // index = floor - 1
  std::vector<std::string> stagesTitle;   // index = floor - 1
  int stageOpened = 0;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Animator> imgAnimator;
  int levelUpCounter = 0;

  GameController();

  // A payment: `stageProfit` coins into location `houseId` and as much experience.
  void TakeProfit(const std::string& stageProfit, int houseId);
  // A star visitor's payment: four times `stageProfit`.
  void TakeStarProfit(const std::string& stageProfit, int houseId);
  // Whether an upgrade step at level `lvl` is offered for an advertisement.
  bool IsAdsUpgrade(int lvl, bool isGeneral) const;

  void LevelUpOpen();
  // The panel's take button: the plain reward.
  void LevelUpClose();
  // The panel's double button: the reward twice, for a rewarded advertisement.
  void DoubleReward();
  void IsLevelUpDoubleReward(bool isTrue);

  // Floor opening (the thresholds, the advertised jump, the announcement, the level shortcut).
  void CheckFloorLevels();
  void AdsLevelUp();
  void IsAdsLevelUp(bool isTrue);
  void LevelUp();
  void NewStageOpen();
  void Open();

  engine::Task MoneyLabels();
  engine::Task IncomeFigure();
  engine::Task ExperienceCheck();

  void Awake() override {
    engine::FoundSingleton<GameController>::RegisterAtCreation(*this, false);
  }
  void InitSingleton() {}
  void Start() override;

 private:
  void AddProfit(float m, int houseId);
  // Steps 9 to 11 of a level-up: the next target from the old multiplier, the decay, the save.
  void GrowTarget(double target);
  void PayReward(double amount);
  void ApplyJumpButtonRule();
  static bool LaunchAllowed();
  // A rewarded advertisement at `placement` whose result goes to `onResult`.
  void ShowRewarded(std::string_view placement, void (GameController::*onResult)(bool));

  bool levelUpShown_ = false;  // the level-up panel is open and its reward not yet taken
};
