#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diag/DebugSwitch.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"
#include "engine/Task.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "floors/PlacePose.h"
#include "state/Stats.h"

class FloorBoosts;
class FloorFigure;
class employerScript;
class spaController;
class stageMan;

// One floor of the spa ("stage1_" + N in the scene): its treatment places, its three-slot queue
// and the people passing through. From its first frame it mirrors its saved values from the
// record every frame and derives the entry fee and the tip from them (passing over a frame in
// which nothing that refresh reads has changed), spawns a visitor every 0.6 to 0.8 seconds while
// there is room, spawns star visitors while its star mode is on, hires its employee, and hands
// the head of the queue a free place. It also runs the floor's "+" buttons, the indicator on its
// upgrade button and the lock overlay of a floor not yet unlocked. The three tasks (refresh,
// spawn, stars) run until the floor object goes.
class stageController : public engine::Component, public DebugSwitch {
  // IsBoosted's answer in the fixed step that began at `boostStep_` (game microseconds). The
  // floor's visitors ask it at every step: it sits with the component's clock, in one cache line.
  mutable int64_t boostStep_ = -1;
  mutable bool boostedInStep_ = false;

 public:
  // --- scene settings and references ---
  int stage = 0;
  int houseId = 0;
  int maxCapacity = 6;
  // Templates of the ordinary visitor, the star visitor and the employee.
  std::string visitor = "Visitor";
  std::string stars = "Star";
  std::string employer = "Employee";
  engine::Ref<engine::Transform> employerPosition;
  // Slot 0 is the head of the queue.
  std::array<engine::Ref<engine::Transform>, 3> queuePositions;
  std::array<bool, 3> positionsFree{true, true, true};
  std::vector<engine::Ref<spaController>> places;
  std::vector<engine::Ref<engine::Button>> addButtons;
  std::vector<engine::Ref<engine::SpriteRenderer>> shadows;
  engine::Ref<engine::Transform> exitPoint;
  std::vector<engine::Ref<engine::Transform>> movePointsUp, movePointDown;
  std::vector<engine::Ref<engine::Transform>> spaPointUp, spaPointDown;
  std::vector<engine::Ref<engine::Transform>> touchDownPointUp, movePointBack;
  engine::Ref<engine::Transform> poolDownPoint;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Image> closePanel, locker, textBg;
  engine::Ref<engine::Text> closeText;
  engine::Ref<engine::Image> UpButtonImg;
  std::string upSprite, infoSprite;
  engine::Ref<engine::Animator> upButtonAnim;
  engine::Ref<engine::GameObject> env;
  // Where a treated visitor sits, lies or stands in one of this floor's places.
  PlacePose placePose;

  // --- mirrored from the record every frame ---
  float stageProfit = 0;
  std::string stageFee = "0";
  double stageFeeDouble = 0;
  std::string stageFeePrice;
  int feeLvlValue = 1;
  int stageCapacity = 1;
  std::string capacityPrice;
  std::string stageTips = "0";
  std::string stageTipsPrice;
  int tipsLvl = 1;
  int placesOpened = 0;
  int placesCanBeOpened = 0;

  // --- run time ---
  // Visitors spawned and not yet sent to a place, in spawn order.
  std::vector<engine::Ref<stageMan>> queueList;
  // Free places.
  std::vector<engine::Ref<spaController>> moveTarget;
  int queue = 0;
  int capacity = 0;
  float visitorTime = 0.7f;
  bool isVip = false;
  int charNum = 0;
  float vipTime = 0.7f;
  float washTime = 0;
  engine::Ref<::employerScript> employerScript;
  int closeTime = 0;
  engine::Ref<engine::Transform> myTransform;

  // Whether a running boost covers this floor. Asked once per fixed step at most: the floor's
  // visitors ask at every step, and nothing that runs in a fixed step starts or ends a boost.
  bool IsBoosted() const {
    const engine::Time& t = time();
    if (!t.inFixedStep) return BoostedNow();
    return boostStep_ == t.fixedTimeMicros ? boostedInStep_ : AskBoosted();
  }

  engine::Task GetStats();
  // One whole pass of the refresh over these values (the record's, in GetStats).
  void GetStat(float feePercent, const std::string& feeUpgPrice, int feeLvl, int capacity_,
               const std::string& capPrice, const std::string& tips, const std::string& tipsPrice,
               int canBeOpened, int open, int tLvl, float tipsPercent, const std::string& profit);
  engine::Task CreateMan();
  void CreateManFunc();
  engine::Task CreateStars();
  void ChooseTarget();
  void CreateEmployer();
  void ShowAddButton();
  void AddPlace(int position);
  void OpenStage(Stats::CountedInt& placeOpen, Stats::CountedInt& placesCanBeOpen,
                 const std::string& placeOpenKey, const std::string& placeCanBeOpenKey);
  void OpenStg();
  void CheckLevel();
  void UpdateOpenLevels();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  // The spawn itself, shared by the timer and the tap on the queue; false when the queue rules
  // do not allow one now.
  bool TrySpawn(const char* who);
  // The upgrade button usable, the lock overlay gone.
  void ShowUnlocked();
  engine::Vector3 SpawnPoint() const;
  // The floor's waypoints, handed to a visitor or star along with its place.
  void GiveWaypoints(FloorFigure& figure) const;
  std::string Name(const char* operation) const;

  // GetStats' turn: a whole pass, or only the indicator when the last pass still holds.
  void Refresh();
  // The whole pass; returns whether the indicator shows something to buy.
  bool Pass(float feePercent, const std::string& feeUpgPrice, int feeLvl, int capacity_,
            const std::string& capPrice, const std::string& tipsPrice, int canBeOpened, int open,
            int tLvl, float tipsPercent, const std::string& profit);
  // Whether a pass now would give what the last one left: the record's counted fields have not
  // changed since (the money aside), nor has anything written over what the pass wrote.
  bool PassHolds(const Stats::Floor& f) const;
  // The indicator from the money, with the prices and levels of the last pass.
  bool CanBuy(float money) const;
  void ShowIndicator(bool canBuy);

  struct ParsedText {
    std::string text;
    float value = 0;
    bool valid = false;
    float Read(const std::string& source, float fallback);
    float Refill(const std::string& source, float fallback);
  };
  // The base fee, the money and the three prices, as last read.
  std::array<ParsedText, 5> parsed_;
  // What the fee and the tip were last worked out from, and the texts that gave.
  struct FigureInputs {
    float profit = 0, percent = 0, tipRate = 0;
    bool valid = false;
    // Bit for bit: a zero's sign or a NaN gives the same texts only from the same bits.
    bool operator==(const FigureInputs& o) const {
      auto bits = [](float f) { return engine::math::FloatBits(f); };
      return valid && o.valid && bits(profit) == bits(o.profit) &&
             bits(percent) == bits(o.percent) && bits(tipRate) == bits(o.tipRate);
    }
  };
  struct Figures {
    FigureInputs inputs;
    std::string fee, tips;
    double feeDouble = 0;
  };
  Figures figures_;
  // The last pass of the record's values. `holds`: repeating it with the same record gives the
  // same result (a pass that opened or closed the floor is not: the fee follows one pass later).
  struct LastPass {
    bool holds = false;
    uint64_t floorsVersion = 0, moneyVersion = 0;
    int stage = -1, maxCapacity = 0;
    float profit = 0;
    bool canBuy = false;
  };
  LastPass last_;
  // The animator the indicator's value went to last (by instance id), its parameter change count
  // after that and the value.
  struct IndicatorShown {
    uint64_t animator = 0, changes = 0;
    bool value = false, valid = false;
    bool operator==(const IndicatorShown&) const = default;
  };
  IndicatorShown shown_;
  // IsBoosted past its answer of the step: the first ask of a fixed step, or outside one.
  bool AskBoosted() const;
  // The boosts' answer for this floor, kept until they change (their version moves on), another
  // set of boosts is registered or the floor's index changes.
  bool BoostedNow() const;
  mutable engine::Ref<FloorBoosts> boostsAsked_;
  mutable uint64_t boostsVersion_ = 0;
  mutable int boostsStage_ = -1;
  mutable bool boostsAnswer_ = false;
};
