#pragma once

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/Text.h"
#include "rewards/BonusDescription.h"

namespace engine {
class TimeSpan;
}

// Five timed gifts a day. From the level startTimeGiftLevel on, a side button opens the gift
// panel; the gifts open one after another, each after its own wait from the moment the one
// before was taken (the first one's wait starts at the daily reset). An open gift is taken
// plainly or, after a rewarded advertisement, twice. The sequence starts again at the first start
// after local midnight. A found singleton: it waits for network time before it does anything
// (without it the feature stays hidden for the run), then updates once a second of game time.
// Whether a gift has opened is read on the device's clock; the stored moments are network time.
class TimeGiftPanel : public engine::Component, public engine::FoundSingleton<TimeGiftPanel> {
 public:
  enum class IconEnum { AutoTap = 0, Money = 1, Freespin = 2, Booster = 3 };
  enum class State { ClosedCausePrevNotOpened = 0, OpenedCausePrevOpened = 1, Taken = 2 };

  // One gift: its scene elements, what it pays and how long it waits.
  class Reward {
   public:
    engine::Ref<engine::GameObject> activeGO;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> effectText;
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::GameObject> takenGO;
    IconEnum iconEnum = IconEnum::Money;
    BonusDescription bonusDescription;
    State state = State::ClosedCausePrevNotOpened;
    int giftId = 0;
    int availableHour = 0, availableMin = 0, availableSec = 0;

    void Init(int id, const std::vector<std::string>& icons);
    void SetTaken();
    void SetTexts();
    // The gift is the current one: its timer and marker shown.
    void SetCurrent();
    engine::TimeSpan Wait() const;
  };

  static constexpr const char* hours24key = "hours24key";
  static constexpr const char* nextTimeGiftKey = "nextTimeGiftKey";
  static constexpr int kGifts = 5;
  // The current gift, 0 to 4; 5 once all are taken. Saved as "currentGiftId".
  static inline int currentGiftId = 0;

  std::vector<std::string> icons;  // sprite ids by IconEnum
  std::vector<Reward> rewards;     // at least five
  bool isGiftOpened = false;
  engine::Ref<engine::GameObject> noMoreGiftsGO;
  engine::Ref<engine::Button> takeButton, takeX2Button;
  float timeSkip = 0;
  bool isGameAvailbalbe = false;
  bool isRewardButtonsShown = true;
  bool isPanelOpened = false;

  // Scene elements of the panel and of the side button (from the panel catalogue).
  engine::Ref<engine::Text> panelTimer;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::GameObject> sideButtonPanel;
  engine::Ref<engine::Button> sideOpenButton;
  engine::Ref<engine::Text> sideCounter;

  // Money paid by the gifts in this run (the run's report).
  double moneyPaid = 0;
  // Set once network time came and the gifts were laid out.
  bool initialized() const { return initialized_; }

  void Initialize();
  void ShowPanel();
  void ClosePanel();
  void ActivateGame();
  void GoToNextGift();
  void SetCounterAvailableIn(const Reward& reward);
  void ShowTakeRewardButtons();
  void HideTakeRewardButtons();
  // Test hook: the current gift opens 5 seconds after network now.
  void Test();
  void Take();
  void TakeX2();

  void Awake() override { RegisterAtCreation(*this, false); }
  void InitSingleton() { Initialize(); }
  void Update() override;

 private:
  void AfterNetworkTime();
  void Taken(int times);
  void SetPanelShown(bool shown);
  bool initialized_ = false;
};
