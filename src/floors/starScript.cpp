/*
 * Moves one visitor through its visit with two tasks that share flags with the fixed step. Update
 * measures the step lengths, FixedUpdate picks one as the speed, and the tasks walk with it.
 * MoveToBath runs until the visitor is seated; FixedUpdate then watches the place's clock and
 * raises moveToExit, which MoveToExit polls for. The place must be set before MoveToBath first
 * runs, because that task ends at once without one.
 */
#include "floors/starScript.h"

#include "economy/GameController.h"
#include "engine/NumberFormat.h"
#include "engine/Scene.h"
#include "floors/FloorTraits.h"
#include "floors/Walking.h"
#include "floors/profitTextScript.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "state/AmountText.h"

void starScript::Start() {
  inPoint = inMiddlePoint = inJumpPoint = inTouchDownPoint = inFirstBackPoint = inLastPoint = false;
  inFirstPoint = false;
  // Without a floor the figure is destroyed before either task starts, so neither has to cope with
  // that case at its start.
  if (!FindFloor(profitPosition)) {
    scene().Destroy(gameObject());
    return;
  }
  state = State::WALKING_TO;
  ChooseClips();
  StartTask(MoveToBath());
  StartTask(MoveToExit());
}

void starScript::Update() {
  float dt = time().deltaTime;
  mainSpeed = dt;
  boostSpeed = 4 * dt;
}

// Clips do not speed up in step with the walk: boosted, the walk in plays at 3.0, twice its usual
// 1.5, while each step is four times as long.
float starScript::TimeScale(State s, bool boosted) const {
  switch (s) {
    case State::WALKING_TO:
      return boosted ? 3.0f : 1.5f;
    case State::WALKING_FROM:
    case State::WASHING:
      return boosted ? 4.0f : 1.0f;
    case State::CLIMB:
    case State::GET_OUT:
      return boosted ? 4.0f : 2.0f;
    default:
      return 1;
  }
}

void starScript::FixedUpdate() {
  spaController* place = target.Get();
  // The route follows the place's number; it only changes when the number does.
  if (place && place->number != routeFor_) {
    // routeFor_ starts at -1, so the first place with any other number gets its route here.
    RouteSelection();
    routeFor_ = place->number;
  }
  bool boosted = Boosted();
  speed = boosted ? boostSpeed : mainSpeed;
  engine::SkeletonAnimation* ch = character.Get();
  FloorTraits::Accessory worn = FloorTraits::Of(stage).accessory;
  if (inBath && state != State::WASHING) {
    engine::SpriteRenderer* accessory = Accessory();
    // A hat or sweat drop already showing is left as it is; the glasses are put on again.
    if (accessory && worn != FloorTraits::Accessory::Glasses &&
        accessory->gameObject().activeSelf())
      accessory = nullptr;
    if (accessory) {
      accessory->gameObject().SetActive(true);
      if (ch) {
        accessory->sortingOrder = ch->sortingOrder + 1;
        accessory->sortingLayer = ch->sortingLayer;
      }
    }
    state = State::WASHING;
    // Clearing the flag makes this a single turn; the accessory is not touched again on later
    // steps.
    inBath = false;
  }
  // A clock that lands exactly on 9 stops growing there; it counts as finished.
  if (place && place->washTime >= 9 && !moveToExit) {
    // This also closes the block: the clock may stay at 9 or more on later steps without
    // restarting the exit.
    moveToExit = true;
    // A star leaves with its sweat drop still showing.
    if (engine::SpriteRenderer* accessory = Accessory();
        accessory && worn != FloorTraits::Accessory::SweatDrop)
      accessory->gameObject().SetActive(false);
    state = State::WALKING_FROM;
    if (!isResetTarget) {
      place->Reset();
      isResetTarget = true;
    }
  }
  // Comes last so that it sees the state chosen in this step.
  IdleAnim();
}

void starScript::TakeProfit() {
  ::stageController* sc = floor();
  if (!sc) return;
  // A fee that cannot be parsed counts as 0 and shows "+0". A fee of 50 gives 200 on the label,
  // while the economy's star call gets the unmultiplied fee text.
  float fee = amount::ParseSingle(sc->stageFee).value_or(0);
  std::string shown = "+";
  shown += engine::FormatGeneral(fee * 4);
  profitTextScript::Create(scene(), profitText, stageCanvas.Get(), profitPosition.Get(),
                           {2, 1, 0.5f}, shown);
  if (GameController* economy = GameController::instance())
    economy->TakeStarProfit(sc->stageFee, sc->houseId);
}

engine::Task starScript::MoveToBath() {
  for (;;) {
    ::stageController* sc = floor();
    if (!sc || !target) co_return;
    engine::Transform* head = sc->queuePositions[0].Get();
    if (!inFirstPoint && !Walking::ReachedOrStep(transform(), head, speed)) {
      co_await engine::NextFrame();
      continue;
    }
    if (!inFirstPoint) {
      TakeProfit();
      // Set once the head slot is reached; otherwise later passes would walk back to the slot and
      // pay again.
      inFirstPoint = true;
    }
    if (StepToPlace()) co_await ClimbIn(false);
    if (seated) co_return;
    co_await engine::NextFrame();
  }
}

engine::Task starScript::MoveToExit() {
  for (;;) {
    if (moveToExit) {
      // Once the new draw order differs from order, this test fails, so the order and the shine
      // are normally set only once.
      if (engine::SkeletonAnimation* ch = character.Get(); ch && ch->sortingOrder == order) {
        ch->sortingOrder = random().Range(21, 29);
        ShowShineOver(ch->sortingOrder);
      }
      if (!StepOut()) co_await GetOut();
      if (gone) co_return;
    }
    co_await engine::NextFrame();
  }
}
