#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diag/DebugSwitch.h"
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
class RouletteFreeSlot;

// A prize wheel of six slots, open from the level startRouletteLevel. A spin costs a free spin or
// a rewarded advertisement; the winning slot is drawn uniformly and the wheel eases down onto it
// over ten or eleven turns; the win card then offers the prize plainly or, after another
// advertisement, twice. Free spins come one at a time from a clock on network time (every
// `hoursToNew` hours and `secondsToNew` seconds) up to `maxFreeSpins`, and from the daily rewards
// and the time gifts. A found singleton; runs every frame.
class RouletteGame : public engine::Component,
                     public DebugSwitch,
                     public engine::FoundSingleton<RouletteGame> {
 public:
  // The free-spin count and its clock.
  class FreeSpin {
   public:
    int freeSpins = 0;  // saved as "freeSpinsCount"
    int maxFreeSpins = 3;
    int hoursToNew = 2;
    int secondsToNew = 5;
    bool isActive = false;  // the clock runs (network time is there)

    engine::TimeSpan Period() const;
    void Activate();
    bool IsReached() const;
    void AddFreeSpin();
    void ConsumeFreeSpin();
    engine::TimeSpan GetTimeToReward() const;
    // Spins won (daily rewards, gifts, prizes): added and saved at once, even above the cap.
    void Add(int spins);

   private:
    void Save() const;
  };

  engine::Ref<engine::GameObject> spinnerTr;  // the wheel, turned about z
  float rotationSpeed1 = 1.2f;
  float minRotationSpeed = 120;
  FreeSpin freeSpin;
  float rotation = 0;
  bool isSpinning = false;
  int rolledValue = 0;
  bool isRouletteAvailable = true;
  bool isOpened = false;
  std::vector<BonusDescription> bonuses;             // six prizes, slot by slot
  std::vector<engine::Ref<RouletteFreeSlot>> slots;  // the six sectors

  // Scene elements (from the panel catalogue).
  engine::Ref<engine::GameObject> sideButtons;  // the side roulette button with its timer
  engine::Ref<engine::Button> sideOpenButton;
  engine::Ref<engine::Text> rouletteNextFreeSpinText;
  engine::Ref<engine::Button> closeButton, spinButton, adsSpinButton, noSpinsButton;
  engine::Ref<engine::Text> spinText;
  engine::Ref<engine::Button> takeButton, takeX2Button;
  // The win card's four prize pictures (money, auto-tap, boost, free spin) and its labels.
  std::array<engine::Ref<engine::Image>, 4> winIcons;
  engine::Ref<engine::Text> winValueText, winUnitText;

  // Money paid by prizes in this run (the run's report).
  double moneyPaid = 0;

  void Initialize();
  void ShowPanel();
  void ClosePanel();
  void FillBonusValues();
  void Spin();
  void UpdateRouletteTimerText();
  void OnEvent_EndOfSpin();
  void AddReward(bool isX2);
  void Take();
  void TakeX2();
  void AdsSpin();
  void FreeSpinButton();
  bool winShown() const { return winShown_; }

  void Awake() override { RegisterAtCreation(*this, false); }
  void InitSingleton() { Initialize(); }
  void Update() override;

 private:
  void StartClockWhenNetworkTime();
  void AdvanceWheel(float dt);
  void SetWheelAngle(float z);
  void SetGamePanel(bool shown);
  void SetWinPanel(bool shown);
  void SetSideButtons(bool shown);
  // Back from the win panel to the wheel, paying the prize (twice when doubled).
  void CollectWin(bool doubled);
  bool winShown_ = false;
  bool initialized_ = false;
  // The timer's text for the time left it was last made for: the clock shows whole seconds, so
  // the text is made again only about once a second, not every frame.
  int64_t timerTicks_ = 0;
  std::string timerText_;
  bool timerMade_ = false;
};
