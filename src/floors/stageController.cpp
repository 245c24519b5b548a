/*
 * Turns a floor's saved record into live values, an upgrade indicator, and a flow of visitors and
 * stars to its treatment places. AddPlace and OpenStage write the record, and the mirrored fields
 * take the new counts at a later Refresh. Start depends on order: saved counts are clamped, the
 * refresh task makes its first pass, and then the mirrored counts are used to hire the employee
 * and open places. Visitors wait in queueList, while ChooseTarget and CreateStars both draw from
 * the free places in moveTarget. Parsed numbers, formatted texts and whole passes are reused until
 * their inputs change.
 */
#include "floors/stageController.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "ads/RemoteConfig.h"
#include "economy/SpaHooks.h"
#include "economy/Utility.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Scene.h"
#include "floors/FloorTraits.h"
#include "floors/employerScript.h"
#include "floors/spaController.h"
#include "floors/stageMan.h"
#include "floors/starScript.h"
#include "platform/Clock.h"
#include "state/AmountText.h"
#include "state/GameSound.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"

namespace {

// Resets the tint to white along with the alpha, so a colour set elsewhere on the graphic does not
// survive this call.
void SetLook(engine::Graphic* graphic, float alpha) {
  if (graphic) graphic->color = engine::Color(1, 1, 1, alpha);
}

// An empty reference is accepted and does nothing, which lets callers pass one for a place that
// has no button. The image faded is the button's target graphic or, if none is set, the graphic on
// the button's own object.
void SetButton(const engine::Ref<engine::Button>& ref, bool interactable, float alpha) {
  engine::Button* button = ref.Get();
  if (!button) return;
  button->interactable = interactable;
  engine::Graphic* image = button->targetGraphic.Get();
  if (!image) image = button->gameObject().GetComponent<engine::Graphic>();
  SetLook(image, alpha);
  // A button faded out of sight takes no taps either, so the place under it can be tapped.
  if (image) image->raycastTarget = alpha > 0;
}

void SetShadow(const engine::Ref<engine::SpriteRenderer>& ref, float alpha) {
  if (engine::SpriteRenderer* s = ref.Get()) s->color = engine::Color(1, 1, 1, alpha);
}

// Deactivates the whole game object and not just the component, so everything else on that object
// goes with it.
template <class T>
void Hide(const engine::Ref<T>& ref) {
  if (T* c = ref.Get()) c->gameObject().SetActive(false);
}

// An index outside the list and an empty reference both give null, so callers need one check for
// either. Negative indices are covered too.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

// A save can hold any place count, and the start-up loops and the "+" buttons walk up to it: a
// count beyond the floor's places (or below none) is taken as the nearest possible one, with one
// warning. The record follows; the key is written with the floor's next change of it.
void ClampPlaceCounts(int stage, int places, const std::string& floorName) {
  if (stage < 0 || stage >= Stats::kFloors || places <= 0) return;  // a floor without places
  Stats::Floor& f = Stats::getInstanse().stage(stage);
  auto clamp = [&](Stats::CountedInt& count, const std::string& key) {
    // With 6 places a stored 9 becomes 6 and a stored -2 becomes 0. A count already in range
    // returns before the warning and the write.
    int possible = std::clamp(count.get(), 0, places);
    if (possible == count) return;
    engine::Log::Warning("save: \"" + key + "\" holds " + std::to_string(count) + ", but " +
                         floorName + " has " + std::to_string(places) + " places; using " +
                         std::to_string(possible));
    count = possible;
  };
  clamp(f.PlacesOpened, statkeys::PlacesOpened(stage));
  clamp(f.PlacesCanBeOpened, statkeys::PlacesCanBeOpened(stage));
}

// Money and prices compared as the indicator reads them: single precision. A damaged text counts
// as nothing to afford.
float Single(const std::string& text, float fallback) {
  return amount::ParseSingle(text).value_or(fallback);
}

// Whether two texts are equal, compared in place: the refresh compares about ten short texts per
// floor every frame, and for texts of up to 32 bytes (the sprite names too) a few overlapping word
// loads cost less than the library call.
// Whether the first and the last `sizeof(Word)` bytes of two texts of `n` bytes agree (the two
// loads overlap when n is less than twice the word).
template <class Word>
[[gnu::always_inline]] inline bool SameEnds(const char* p, const char* q, size_t n) {
  // For 11 bytes and an 8-byte word the loads cover bytes 0 to 7 and 3 to 10. The text must be at
  // least one word and at most two words long: shorter, and a load would reach outside it; longer,
  // and the middle would go uncompared. Copying with memcpy keeps unaligned loads valid.
  Word w[4];
  std::memcpy(&w[0], p, sizeof(Word));
  std::memcpy(&w[1], q, sizeof(Word));
  std::memcpy(&w[2], p + n - sizeof(Word), sizeof(Word));
  std::memcpy(&w[3], q + n - sizeof(Word), sizeof(Word));
  return w[0] == w[1] && w[2] == w[3];
}

[[gnu::always_inline]] inline bool SameText(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n > 32) return std::memcmp(p, q, n) == 0;
  // Each call compares 16 bytes, the first 16 and then the last 16. For 20 bytes that is 0 to 15
  // and 4 to 19, which together leave no gap up to 32.
  if (n > 16) return SameEnds<uint64_t>(p, q, 16) && SameEnds<uint64_t>(p + n - 16, q + n - 16, 16);
  if (n >= 8) return SameEnds<uint64_t>(p, q, n);
  if (n >= 4) return SameEnds<uint32_t>(p, q, n);
  // Texts of up to three bytes are left here; two empty ones skip the loop and count as equal.
  for (size_t i = 0; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

}  // namespace

// The refresh reads the same texts every frame; each is parsed again only when it changed.
[[gnu::always_inline]] inline float stageController::ParsedText::Read(const std::string& source,
                                                                      float fallback) {
  // The kept value may itself be the fallback of an earlier failed parse, and a hit ignores the
  // `fallback` passed now. Each slot of parsed_ must therefore be read with the same fallback
  // every time. `valid` makes the first read parse even when the source is empty like the initial
  // text.
  if (valid && SameText(source, text)) return value;
  return Refill(source, fallback);
}

[[gnu::noinline]] float stageController::ParsedText::Refill(const std::string& source,
                                                            float fallback) {
  text = source;
  value = Single(source, fallback);
  valid = true;
  return value;
}

bool stageController::AskBoosted() const {
  const engine::Time& t = time();
  // Outside a fixed step the answer is not stored for the step, so boostStep_ and boostedInStep_
  // keep describing the last fixed step that asked.
  if (!t.inFixedStep) return BoostedNow();
  boostStep_ = t.fixedTimeMicros;
  boostedInStep_ = BoostedNow();
  return boostedInStep_;
}

bool stageController::BoostedNow() const {
  FloorBoosts* boosts = FloorBoosts::instance();
  if (!boosts) return false;
  if (!(boostsAsked_ == boosts && boosts->version() == boostsVersion_ && boostsStage_ == stage)) {
    // All three keys are stored with the answer; leaving one stale would make the comparison fail,
    // and ask the boosts again, at every call.
    boostsAsked_ = boosts;
    boostsVersion_ = boosts->version();
    boostsStage_ = stage;
    boostsAnswer_ = boosts->IsBoosted(this);
  }
  return boostsAnswer_;
}

std::string stageController::Name(const char* operation) const {
  return gameObject().name() + "." + operation;
}

engine::Vector3 stageController::SpawnPoint() const {
  // A floor at (10, 5) spawns its figures at (7, 4.3), with z set to 0 whatever the floor's own z
  // is.
  engine::Vector3 p = transform().position();
  return {p.x - 3, p.y - 0.7f, 0};
}

void stageController::Awake() {
  // The lists are emptied before Start fills moveTarget with the opened places and before the
  // spawn task can add a visitor.
  queueList.clear();
  moveTarget.clear();
  myTransform = &transform();
  AnnounceDebug("StageController." + gameObject().name());
}

void stageController::Start() {
  // Must come before the first refresh pass: the mirrored counts are copied from the record and
  // then bound the two place loops below.
  ClampPlaceCounts(stage, static_cast<int>(places.size()), gameObject().name());
  isVip = false;
  StartTask(GetStats());  // its first pass fills the mirrored values now
  StartTask(CreateStars());
  UpdateOpenLevels();
  CheckLevel();
  // Reads the mirrored tips level, so it has to stay after GetStats has been started.
  if (tipsLvl > 1) CreateEmployer();
  washTime = PrefsStore::GetFloat(statkeys::WashTime(stage), 0);
  visitorTime = random().Range(0.6f, 0.8f);
  queue = 0;
  capacity = 0;
  StartTask(CreateMan());
  // All shadows start hidden; the second loop below brings back those of places that are on offer
  // but not open.
  for (auto& shadow : shadows) SetShadow(shadow, 0);
  for (int i = 0; i < placesOpened; ++i) {
    if (spaController* place = At(places, i)) {
      place->gameObject().SetActive(true);
      moveTarget.emplace_back(place);
    }
  }
  // With 2 places opened and 3 that can be opened, places 0 and 1 are already active and their
  // buttons are hidden, while place 2 shows its button and shadow. This loop must follow the one
  // above, because it tells the two cases apart by whether the place is active.
  for (int i = 0; i < placesCanBeOpened; ++i) {
    spaController* place = At(places, i);
    if (!place) continue;
    if (place->gameObject().activeSelf()) {
      SetButton(i < static_cast<int>(addButtons.size()) ? addButtons[static_cast<size_t>(i)]
                                                        : engine::Ref<engine::Button>(),
                false, 0);
    } else {
      if (i < static_cast<int>(addButtons.size()))
        SetButton(addButtons[static_cast<size_t>(i)], true, 1);
      if (i < static_cast<int>(shadows.size())) SetShadow(shadows[static_cast<size_t>(i)], 1);
    }
  }
}

// CreateStars reads vipTime when it begins a wait, so a boost that starts or ends during a wait
// changes the pace from the next one.
void stageController::FixedUpdate() { vipTime = IsBoosted() ? 0.17f : 0.7f; }

engine::Task stageController::GetStats() {
  for (;;) {
    // The range check protects the record lookup in Refresh. The task keeps looping on an index
    // out of range, so the refresh begins by itself if the index becomes valid.
    if (stage >= 0 && stage < Stats::kFloors) Refresh();
    co_await engine::NextFrame();
  }
}

void stageController::Refresh() {
  const Stats& s = Stats::getInstanse();
  const Stats::Floor& f = s.stage(stage);
  // The version is compared first because it is a cheap number check, while PassHolds goes through
  // several texts.
  if (last_.floorsVersion == Stats::FloorsVersion() && PassHolds(f)) {
    if (last_.moneyVersion != Stats::MoneyVersion()) {
      last_.moneyVersion = Stats::MoneyVersion();
      // Only the money is read anew here; CanBuy takes the prices from parsed_[2] to parsed_[4] as
      // the last pass left them.
      last_.canBuy = CanBuy(parsed_[1].Read(s.money, 0));
    }
    // Runs on the short path too, so a sprite or animator parameter changed elsewhere is put back
    // on the next frame.
    ShowIndicator(last_.canBuy);
    return;
  }
  // Has to be noted before Pass, which overwrites placesOpened.
  const bool wasOpen = placesOpened >= 1;
  LastPass pass;
  pass.floorsVersion = Stats::FloorsVersion();
  pass.moneyVersion = Stats::MoneyVersion();
  pass.canBuy =
      Pass(f.FeePercent, f.FeePrice, f.UpgradeLvl, f.Capacity, f.CapacityPrice, f.TipsPrice,
           f.PlacesCanBeOpened, f.PlacesOpened, f.TipsLvl, f.TipsPercent, f.Fee);
  pass.holds = wasOpen == (placesOpened >= 1);
  pass.stage = stage;
  pass.maxCapacity = maxCapacity;
  pass.profit = stageProfit;
  last_ = pass;
}

bool stageController::PassHolds(const Stats::Floor& f) const {
  auto same = [](float a, float b) {
    // Comparing bits lets a NaN equal itself; with an ordinary comparison a NaN profit would force
    // a whole pass on every frame.
    return engine::math::FloatBits(a) == engine::math::FloatBits(b);
  };
  return last_.holds && last_.stage == stage && last_.maxCapacity == maxCapacity &&
         placesOpened == f.PlacesOpened && placesCanBeOpened == f.PlacesCanBeOpened &&
         tipsLvl == f.TipsLvl && feeLvlValue == f.UpgradeLvl && stageCapacity == f.Capacity &&
         same(stageProfit, last_.profit) &&
         std::memcmp(&stageFeeDouble, &figures_.feeDouble, sizeof(double)) == 0 &&
         SameText(stageFee, figures_.fee) && SameText(stageTips, figures_.tips) &&
         SameText(stageFeePrice, f.FeePrice) && SameText(capacityPrice, f.CapacityPrice) &&
         SameText(stageTipsPrice, f.TipsPrice);
}

void stageController::GetStat(float feePercent, const std::string& feeUpgPrice, int feeLvl,
                              int capacity_, const std::string& capPrice, const std::string& tips,
                              const std::string& tipsPrice, int canBeOpened, int open, int tLvl,
                              float tipsPercent, const std::string& profit) {
  (void)tips;
  Pass(feePercent, feeUpgPrice, feeLvl, capacity_, capPrice, tipsPrice, canBeOpened, open, tLvl,
       tipsPercent, profit);
  // Makes the next Refresh run a whole pass, which puts the record's values back over the ones
  // given here.
  last_.holds = false;  // not necessarily the record's values
}

bool stageController::Pass(float feePercent, const std::string& feeUpgPrice, int feeLvl,
                           int capacity_, const std::string& capPrice, const std::string& tipsPrice,
                           int canBeOpened, int open, int tLvl, float tipsPercent,
                           const std::string& profit) {
  const Stats& s = Stats::getInstanse();
  // placesOpened still holds the previous pass's count here, as it is assigned further down. On
  // the first pass of an open floor with a base fee of "15" it is 0, so the profit is 0 and the
  // fee "0"; the second pass sees the floor open and uses 15.
  stageProfit = placesOpened >= 1 ? parsed_[0].Read(profit, 0) : 0.0f;
  // Single precision throughout, as the fee and tip vectors expect (15 at +10 % is 16).
  float percent = s.spaEntryFeePercent + feePercent;
  float bonus = stageProfit * 0.01f;
  bonus = bonus * percent;
  float fee = stageProfit + bonus;
  float tipRate = s.spaTipsPercent + tipsPercent;
  // The fee and tip texts follow from these three numbers; they are formatted again only when one
  // of them changed or something else wrote over the texts.
  FigureInputs inputs{stageProfit, percent, tipRate, true};
  // The texts are compared as well as the inputs because stageFee and stageTips are public and may
  // have been overwritten. The inputs kept at the start are not valid, so the first pass always
  // formats.
  if (!(inputs == figures_.inputs) || !SameText(stageFee, figures_.fee) ||
      !SameText(stageTips, figures_.tips)) {
    int feeWhole = engine::RoundToInt(fee);
    stageFeeDouble = static_cast<double>(engine::RoundToEven(fee));
    stageFee = std::to_string(feeWhole);
    // The tip is taken from the rounded fee and not from the exact one: a fee of 16 at a tip rate
    // of 50 gives 8.
    float tip = static_cast<float>(feeWhole) * 0.01f;
    tip = tip * tipRate;
    stageTips = std::to_string(engine::RoundToInt(tip));
    figures_ = {inputs, stageFee, stageTips, stageFeeDouble};
  } else {
    // The texts matched, but the double was not compared, so it is restored from the kept figures
    // in case something changed it.
    stageFeeDouble = figures_.feeDouble;
  }
  if (!SameText(stageFeePrice, feeUpgPrice)) stageFeePrice = feeUpgPrice;
  stageCapacity = capacity_;
  if (!SameText(capacityPrice, capPrice)) capacityPrice = capPrice;
  if (!SameText(stageTipsPrice, tipsPrice)) stageTipsPrice = tipsPrice;
  placesOpened = open;
  placesCanBeOpened = canBeOpened;
  tipsLvl = tLvl;
  feeLvlValue = feeLvl;

  constexpr float kNever = 3.4e38f;
  // The results are dropped on purpose: Read leaves the number in its slot, where CanBuy looks for
  // it. An unreadable price becomes a huge number and unreadable money becomes 0, so both lean
  // towards "not affordable".
  parsed_[2].Read(feeUpgPrice, kNever);
  parsed_[3].Read(capacityPrice, kNever);
  parsed_[4].Read(tipsPrice, kNever);
  // Comes after the levels, counts and prices above are stored, since CanBuy works from those
  // members and not from the arguments.
  bool canBuy = CanBuy(parsed_[1].Read(s.money, 0));
  ShowIndicator(canBuy);
  return canBuy;
}

// Upgrade indicator: the floor is open, something is affordable (strictly below the money) and
// not everything is bought out. A locked floor's button stays dark however rich the player.
bool stageController::CanBuy(float money) const {
  // With 100 in money, prices of 100, 250 and 80 count as affordable because of the 80; without it
  // the answer is no, as a price equal to the money does not pass.
  bool affordable =
      parsed_[2].value < money || parsed_[3].value < money || parsed_[4].value < money;
  bool finished = tipsLvl >= 30 && feeLvlValue >= 30 && stageCapacity >= maxCapacity;
  return placesOpened > 0 && affordable && !finished;
}

void stageController::ShowIndicator(bool canBuy) {
  if (engine::Image* img = UpButtonImg.Get()) {
    const std::string& look = canBuy ? upSprite : infoSprite;
    if (!SameText(img->sprite, look)) img->sprite = look;
  }
  if (engine::Animator* anim = upButtonAnim.Get()) {
    // Setting the value it was given last changes nothing while no parameter of it has changed.
    IndicatorShown now{anim->instanceId(), anim->parameterChanges(), canBuy, true};
    if (now == shown_) return;
    anim->SetBool("isShow", canBuy);
    // The count is read again after SetBool, since that call may move it. Keeping the earlier
    // count would make the next frame look like an outside change and set the value again.
    now.changes = anim->parameterChanges();
    shown_ = now;
  }
}

// Needs the last queue slot free, at most two visitors counted in `queue` and at least one open
// place. It raises `queue` but does not mark any slot as taken.
bool stageController::TrySpawn(const char* who) {
  if (!(queue <= 2 && positionsFree[2] && placesOpened != 0)) return false;
  DebugLine(Name(who));
  engine::GameObject* made = scene().Instantiate(visitor, SpawnPoint(), 0, &gameObject());
  stageMan* man = made ? made->GetComponent<stageMan>() : nullptr;
  // An object without the visitor component is destroyed before queueList or `queue` is touched,
  // so a failed spawn leaves no trace in the queue.
  if (!man) {
    if (made) scene().Destroy(*made);
    return false;
  }
  man->stage = stage;
  queueList.emplace_back(man);
  queue += 1;
  if (auto* clock = scene().Service<platform::Clock>()) {
    // Each successful spawn overwrites the stored stamp, so it holds the time of the latest
    // visitor.
    closeTime = engine::DateTime::GameClockStamp(clock->LocalNow());
    PrefsStore::SetInt(statkeys::kCloseTime, closeTime);
  }
  return true;
}

engine::Task stageController::CreateMan() {
  for (;;) {
    co_await engine::Seconds(visitorTime);
    // A refused spawn keeps the old visitorTime and tries again after the same wait. While boosted
    // the new wait is 0.075 to 0.125 seconds, a quarter of 0.3 to 0.5.
    if (TrySpawn("CreateMan()"))
      visitorTime = IsBoosted() ? random().Range(0.3f, 0.5f) * 0.25f : random().Range(0.6f, 0.8f);
    co_await engine::NextFrame();
  }
}

// Leaves visitorTime and the running wait of CreateMan alone, so a spawn made here comes on top of
// the timed ones.
void stageController::CreateManFunc() { TrySpawn("CreateManFunc()"); }

engine::Task stageController::CreateStars() {
  for (;;) {
    co_await engine::Seconds(vipTime);
    if (isVip) {
      const FloorTraits& traits = FloorTraits::Of(stage);
      // The empty check also protects the pick below, which needs at least one free place. charNum
      // is not reset here, so whatever turns isVip on must also bring charNum below the wave size,
      // or the wave ends on its first turn.
      if (placesOpened == 0 || moveTarget.empty() || charNum >= traits.starsPerWave) {
        isVip = false;
      } else {
        // The usual six-star wave logs its guard; the larger wave keeps its own line.
        DebugLine(Name(traits.starsPerWave == 6 ? "CreateStars() charNum < 6"
                                                : "CreateStars() stage != 1"));
        engine::GameObject* made = scene().Instantiate(stars, SpawnPoint(), 0, &gameObject());
        // A place is picked only once the star exists, so a failed spawn takes nothing from
        // moveTarget and does not count towards the wave.
        if (starScript* star = made ? made->GetComponent<starScript>() : nullptr) {
          star->stage = stage;
          star->charNum = charNum;
          int i = random().Range(0, static_cast<int>(moveTarget.size()) - 1);
          // The target must be stored before the erase, which moves the later entries down and
          // would leave index i at another place. Removing the place keeps ChooseTarget from
          // giving it to a visitor as well.
          star->target = moveTarget[static_cast<size_t>(i)];
          moveTarget.erase(moveTarget.begin() + i);
          GiveWaypoints(*star);
          charNum += 1;
        } else if (made) {
          scene().Destroy(*made);
        }
      }
    }
    co_await engine::NextFrame();
  }
}

// Gives the head of the queue a free place, its waypoints and notice to that place. The method
// itself does not take the visitor out of queueList or raise `capacity`; that must happen before
// the next call, or the same visitor would be given a second place.
void stageController::ChooseTarget() {
  if (capacity >= stageCapacity || queueList.empty()) return;
  DebugLine(Name("ChooseTarget()"));
  stageMan* v = queueList.front().Get();
  if (!v || moveTarget.empty()) return;
  // The upper bound is exclusive, so with two or more free places the last one is never taken.
  int i = random().Range(0, static_cast<int>(moveTarget.size()) - 1);
  // A copy, so it stays usable after the erase. The index is used again at the end, so nothing
  // called in between may add to or remove from moveTarget ahead of it.
  auto place = moveTarget[static_cast<size_t>(i)];
  v->target = place;
  if (spaController* p = place.Get()) p->OnEvent_StageManSelected();
  GiveWaypoints(*v);
  moveTarget.erase(moveTarget.begin() + i);
}

// Visitors and stars both get their routes here, so a waypoint list added to the floor has to be
// passed on in this one spot to reach both.
void stageController::GiveWaypoints(FloorFigure& figure) const {
  figure.MovePointsUp = movePointsUp;
  figure.MovePointDown = movePointDown;
  figure.spaPointsUp = spaPointUp;
  figure.spaPointDown = spaPointDown;
  figure.touchDownPointUp = touchDownPointUp;
  figure.movePointsBack = movePointBack;
  figure.poolDownPoint = poolDownPoint;
}

// Falls back to the floor's own position with no rotation when no employee position is set. It
// does not look for an employee already hired, so a second call would add another and repoint
// employerScript to it.
void stageController::CreateEmployer() {
  DebugLine(Name("CreateEmployer()"));
  engine::Vector3 at = transform().position();
  float rotation = 0;
  if (engine::Transform* p = employerPosition.Get()) {
    at = p->position();
    rotation = p->rotationZ();
  }
  engine::GameObject* made = scene().Instantiate(employer, at, rotation, &gameObject());
  ::employerScript* e = made ? made->GetComponent<::employerScript>() : nullptr;
  if (!e) {
    if (made) scene().Destroy(*made);
    return;
  }
  employerScript = e;
  e->stage = stage;
}

void stageController::ShowAddButton() {
  DebugLine(Name("ShowAddButton()"));
  // The mirrored count doubles as the index of the next place: with places 0 and 1 on offer it is
  // 2. The method does not raise the count, so the result depends on whether a refresh has already
  // picked up a raised one.
  int k = placesCanBeOpened;
  if (k >= 0 && k < static_cast<int>(addButtons.size()))
    SetButton(addButtons[static_cast<size_t>(k)], true, 1);
  if (k >= 0 && k < static_cast<int>(shadows.size())) SetShadow(shadows[static_cast<size_t>(k)], 1);
}

// Expects a place that is not open yet; opening one twice would list it twice in moveTarget and
// count it twice in the record.
void stageController::AddPlace(int position) {
  DebugLine(gameObject().name() + ".AddPlace() " + std::to_string(position));
  if (TutorialSteps* tutor = TutorialSteps::RunningAt(6)) tutor->step = 7;
  spaController* place = At(places, position);
  if (!place) {
    engine::Log::Warning(gameObject().name() + ": no place " + std::to_string(position) +
                         " to open");
    return;
  }
  place->gameObject().SetActive(true);
  // At has already turned away negative positions, so only the upper bound is checked from here
  // on. The shadow and button lists may be shorter than the place list.
  if (position < static_cast<int>(shadows.size()))
    SetShadow(shadows[static_cast<size_t>(position)], 0);
  moveTarget.emplace_back(place);
  if (stage >= 0 && stage < Stats::kFloors) {
    Stats::Floor& f = Stats::getInstanse().stage(stage);
    // The record is raised and not the mirrored placesOpened, which follows at the next refresh.
    f.PlacesOpened += 1;
    PrefsStore::SetInt(statkeys::PlacesOpened(stage), f.PlacesOpened);
  }
  PrefsStore::Save();
  if (position < static_cast<int>(addButtons.size()))
    SetButton(addButtons[static_cast<size_t>(position)], false, 0);
  Utility::LightVibrate();
  GameSound::Play(sound::SoundId::Purchase);
}

// The two counters and the two keys must belong to this floor and match each other, as the method
// writes whatever it is given. The first place becomes free at once, but spawning waits until a
// refresh has mirrored the new count.
void stageController::OpenStage(Stats::CountedInt& placeOpen, Stats::CountedInt& placesCanBeOpen,
                                const std::string& placeOpenKey,
                                const std::string& placeCanBeOpenKey) {
  DebugLine(Name("OpenStage()"));
  ShowUnlocked();
  placeOpen = 1;
  if (engine::GameObject* e = env.Get()) e->SetActive(true);
  placesCanBeOpen = 1;
  if (spaController* first = At(places, 0)) {
    first->gameObject().SetActive(true);
    moveTarget.emplace_back(first);
  }
  if (!shadows.empty()) SetShadow(shadows[0], 0);
  Stats& s = Stats::getInstanse();
  s.lastOpenStage += 1;
  PrefsStore::SetInt("lastOpenStage", s.lastOpenStage);
  PrefsStore::SetInt(placeOpenKey, placeOpen);
  PrefsStore::SetInt(placeCanBeOpenKey, placesCanBeOpen);
  PrefsStore::Save();
}

// Changes only what is shown: the place counts stay as they are, so a floor unlocked by level gets
// no visitors until a place is opened.
void stageController::OpenStg() {
  DebugLine(Name("OpenStg()"));
  ShowUnlocked();
}

void stageController::ShowUnlocked() {
  SetButton(upgradeButton, true, 1);
  Hide(closePanel);
  Hide(textBg);
  Hide(locker);
  Hide(closeText);
}

void stageController::CheckLevel() {
  const FloorTraits& traits = FloorTraits::Of(stage);
  std::optional<int> needed = traits.OpenLevel(RemoteConfig::remoteData.openSecondSpaLevel);
  if (!needed) return;  // the floor open from the start keeps the scene's state
  // The level must reach the needed one: with 5 needed, level 4 returns here and level 5 goes on.
  if (Stats::getInstanse().lvl < *needed) return;
  if (traits.steam)
    if (engine::GameObject* e = env.Get()) e->SetActive(true);
  OpenStg();
}

void stageController::UpdateOpenLevels() {
  // The second house's floors follow its remote opening level; the others have a fixed caption.
  const FloorTraits& traits = FloorTraits::Of(stage);
  if (traits.unlock != FloorTraits::Unlock::AfterSecondHouse) return;
  // The dereference relies on floors of this unlock kind having an opening level, which is why the
  // check above comes first.
  int level = *traits.OpenLevel(RemoteConfig::remoteData.openSecondSpaLevel);
  if (engine::Text* caption = closeText.Get()) caption->text = "LEVEL " + std::to_string(level);
}
