#include "floors/stageMan.h"

#include <algorithm>

#include "economy/GameController.h"
#include "economy/SpaHooks.h"
#include "economy/Utility.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "floors/FloorTraits.h"
#include "floors/Walking.h"
#include "floors/employerScript.h"
#include "floors/profitTextScript.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "state/GameSound.h"

void stageMan::Awake() {
  clickBoost = false;
  myTransform = &transform();
}

void stageMan::Start() {
  inPoint = inMiddlePoint = inJumpPoint = inTouchDownPoint = inFirstBackPoint = inLastPoint = false;
  isDelete = moveFromBath = isResetTarget = isPress = moveRight = inBath = false;
  change = changeRight = true;
  charNum = random().Range(0, static_cast<int>(clips().IdleAnims.size()));
  state = State::WALKING_TO;
  ChooseClips();
  if (!FindFloor(profitPossition)) {
    scene().Destroy(gameObject());
    return;
  }
  EnableCollider(false);
  isMove = true;
  StartTask(Moving());
  StartTask(MoveToExit());
  moveRightTask_ = StartTask(MoveRight());
  autoMovingTask_ = StartTask(AutoMoving());
}

void stageMan::Update() {
  float dt = time().deltaTime;
  mainSpeed = dt;
  boostSpeed = 4 * dt;
  clickSpeed = 2 * dt;
  IdleAnim();
}

float stageMan::TimeScale(State s, bool boosted) const {
  switch (s) {
    case State::WALKING_TO:
      return boosted ? 3.0f : clickBoost ? 2.5f : 1.5f;
    case State::WALKING_FROM:
      return boosted ? 4.0f : clickBoost ? 2.5f : 1.5f;
    case State::WASHING:
      return boosted ? 4.0f : 1.0f;
    case State::CLIMB:
    case State::GET_OUT:
      return boosted ? 4.0f : 2.0f;
    default:
      return 1;
  }
}

void stageMan::FixedUpdate() {
  speed = Boosted() ? boostSpeed : clickBoost ? clickSpeed : mainSpeed;
  // Each step below happens once in a visitor's life (or a few times); the tests stay here.
  if (inBath && state != State::WASHING) StartWashing();
  // A clock that lands exactly on 9 stops growing there; it counts as finished.
  if (!moveToExit)
    if (spaController* place = target.Get(); place && place->washTime >= 9) FinishTreatment(*place);
  if (change) StopInQueue();
  if (moveRight && changeRight) {
    state = State::WALKING_TO;
    changeRight = false;
  }
}

void stageMan::StartWashing() {
  engine::SkeletonAnimation* ch = character.Get();
  bool sweatDrop = FloorTraits::Of(stage).accessory == FloorTraits::Accessory::SweatDrop;
  engine::SpriteRenderer* accessory = Accessory();
  // A sweat drop already showing is left as it is.
  if (accessory && sweatDrop && accessory->gameObject().activeSelf()) accessory = nullptr;
  if (accessory) {
    accessory->gameObject().SetActive(true);
    accessory->sortingOrder = 7;
    if (ch) accessory->sortingLayer = ch->sortingLayer;
  }
  state = State::WASHING;
  inBath = false;
}

void stageMan::FinishTreatment(spaController& place) {
  moveToExit = true;
  if (engine::SpriteRenderer* accessory = Accessory()) accessory->gameObject().SetActive(false);
  if (!isResetTarget) {
    place.Reset();
    isResetTarget = true;
  }
  clickBoost = false;
}

void stageMan::StopInQueue() {
  ::stageController* sc = floor();
  if (!sc) return;
  const engine::Vector3 at = transform().position();
  for (int slot = 2; slot >= 0; --slot) {
    engine::Transform* p = sc->queuePositions[static_cast<size_t>(slot)].Get();
    if (p && Walking::Same(at, p->position())) {
      state = State::IDLE;
      change = false;
      return;
    }
  }
}

void stageMan::EnableCollider(bool on) {
  if (engine::BoxCollider2D* c = box2dColl.Get()) c->SetEnabled(on);
}

void stageMan::SetOrder(int drawOrder) {
  if (engine::SkeletonAnimation* ch = character.Get()) ch->sortingOrder = drawOrder;
}

void stageMan::ArriveAtSlot(int slot) {
  ::stageController* sc = floor();
  sc->positionsFree[static_cast<size_t>(slot)] = false;
  isMove = false;
  clickBoost = false;
  posNum = slot + 1;
  SetOrder(21 + slot);
  if (slot == 0) EnableCollider(true);
}

engine::Task stageMan::Moving() {
  while (isMove) {
    ::stageController* sc = floor();
    if (!sc) co_return;
    int goal = sc->positionsFree[0] ? 0 : sc->positionsFree[1] ? 1 : 2;
    engine::Transform* slot = sc->queuePositions[static_cast<size_t>(goal)].Get();
    if (Walking::ReachedOrStep(transform(), slot, speed) || Walking::At(transform(), slot)) {
      ArriveAtSlot(goal);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

engine::Task stageMan::MoveRight() {
  // Nothing to do until the queue ahead opens; the wait tests that where the loop would.
  auto moving = [this] { return moveRight && !isMove && floor(); };
  for (;;) {
    // Out of the queue with nothing left to finish: only a send moves a queued visitor up.
    if (leftQueue_ && !moveRight) co_return;
    ::stageController* sc = floor();
    if (!(sc && moveRight && !isMove)) {
      co_await engine::NextFrameUntil(moving, moveRight, isMove);
      continue;
    }
    if (posNum == 3 && sc->positionsFree[1]) {
      engine::Transform* slot = sc->queuePositions[1].Get();
      Walking::StepToward(transform(), slot, speed);
      if (Walking::At(transform(), slot)) {
        posNum = 2;
        sc->positionsFree[1] = false;
        EnableCollider(true);
        SetOrder(22);
        moveRight = false;
        state = State::IDLE;
      }
    }
    if (posNum == 2 && sc->positionsFree[0]) {
      engine::Transform* slot = sc->queuePositions[0].Get();
      Walking::StepToward(transform(), slot, speed);
      if (Walking::At(transform(), slot)) {
        sc->positionsFree[0] = false;
        EnableCollider(true);
        posNum = 1;
        SetOrder(21);
        moveRight = false;
        state = State::IDLE;
      }
    } else if (posNum == 1) {
      moveRight = false;
    }
    co_await engine::NextFrame();
  }
}

bool stageMan::BringToFront() {
  ::stageController* sc = floor();
  if (!sc) return false;
  auto& list = sc->queueList;
  auto it = std::find_if(list.begin(), list.end(),
                         [this](const engine::Ref<stageMan>& v) { return v.Get() == this; });
  if (it == list.end()) return false;
  // A visitor that reached the head slot past one stopped short of it is still the one served.
  std::rotate(list.begin(), it, it + 1);
  return true;
}

void stageMan::LeaveQueueList() {
  if (::stageController* sc = floor()) {
    auto& list = sc->queueList;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const engine::Ref<stageMan>& v) { return v.Get() == this; }),
               list.end());
  }
}

bool stageMan::TrySend(bool byEmployee) {
  ::stageController* sc = floor();
  if (!sc || sc->moveTarget.empty() || !BringToFront()) return false;
  sc->ChooseTarget();
  if (!target) return false;  // the floor gave no place (no capacity)
  RouteSelection();
  LeaveQueueList();
  leftQueue_ = true;
  // Neither task could act again: the employee's send needs a place in the queue list, and the
  // walk up is only asked for by another visitor's send. A walk up still pending finishes first.
  StopTask(autoMovingTask_);
  if (!moveRight) StopTask(moveRightTask_);
  // Everybody behind moves up; the slots are all free until they arrive.
  for (auto& v : sc->queueList)
    if (stageMan* other = v.Get()) other->moveRight = other->changeRight = true;
  sc->positionsFree = {true, true, true};
  TakeProfit();
  state = State::WALKING_TO;
  if (byEmployee) {
    if (employerScript* staff = sc->employerScript.Get()) staff->state = StateAnim::GREET;
  } else {
    isPress = true;
    Utility::LightVibrate();
    GameSound::PlayAt(sound::SoundId::Tap, transform().position());
  }
  StartTask(MoveToBath());
  return true;
}

void stageMan::OnTap() {
  if (TutorialSteps::RunningAt(0)) TutorialSteps::ShowMainHand(false);
  ::stageController* sc = floor();
  bool sent = sc && !isPress && sc->tipsLvl == 1 && !Utility::isActive && !sc->isVip &&
              posNum == 1 && TrySend(false);
  if (!sent && (posNum != 1 || target)) clickBoost = true;
  if (moveToExit) clickBoost = true;
  if (TutorialSteps* tutor = TutorialSteps::RunningAt(0)) tutor->step = 1;
}

engine::Task stageMan::AutoMoving() {
  auto due = [this] {
    // The visitor's own fields first: most visitors are not at the head of a queue.
    if (posNum != 1 || isPress || target) return false;
    const ::stageController* sc = floor();
    return sc && sc->tipsLvl > 1 && !sc->isVip;
  };
  for (;;) {
    if (!due()) {
      // Until the employee's turn comes; tested each frame where the loop's test would be.
      co_await engine::NextFrameUntil(due);
      continue;
    }
    co_await engine::Seconds(0.5f);
    // After the wait only the free place is asked again.
    TrySend(true);
    co_await engine::NextFrame();
  }
}

void stageMan::TakeProfit() {
  ::stageController* sc = floor();
  if (!sc) return;
  // The tutorial's first payment is a fixed 400 whatever the fee.
  std::string amount = TutorialSteps::RunningAt(0) ? "400" : sc->stageFee;
  profitTextScript::Create(scene(), profitText, stageCanvas.Get(), profitPossition.Get(),
                           {2, 0.9f, 0.5f}, "+" + amount);
  if (GameController* economy = GameController::instance())
    economy->TakeProfit(amount, sc->houseId);
}

engine::Task stageMan::MoveToBath() {
  for (;;) {
    ::stageController* sc = floor();
    if (!target || isMove || !sc) {
      co_await engine::NextFrame();
      co_return;
    }
    engine::SkeletonAnimation* ch = character.Get();
    if (ch && ch->sortingOrder <= 8) ch->sortingOrder = random().Range(9, 20);
    if (!isDelete && sc->queue >= 0) {
      sc->queue -= 1;
      isDelete = true;
    }
    if (sc->isVip) {
      // Star mode takes the floor: the place goes back, the fee stays paid.
      inMiddlePoint = false;
      moveToExit = true;
      state = State::WALKING_TO;
      auto& free = sc->moveTarget;
      if (std::find(free.begin(), free.end(), target) == free.end()) free.push_back(target);
      target.Reset();
      co_await engine::NextFrame();
      co_return;
    }
    if (StepToPlace()) co_await ClimbIn(true);
    co_await engine::NextFrame();
    if (seated) co_return;
  }
}

void stageMan::OnEnteringPlace(bool pool) {
  if (!pool && TutorialSteps::RunningAt(1)) TutorialSteps::ShowMainHand(true);
  EnableCollider(false);
}

engine::Task stageMan::MoveToExit() {
  for (;;) {
    if (!moveToExit) {
      co_await engine::NextFrameUntil([this] { return moveToExit.get(); }, moveToExit);
      continue;
    }
    if (TutorialSteps::RunningAt(2)) TutorialSteps::ShowMainHand(true);
    if (engine::BoxCollider2D* c = box2dColl.Get(); c && !c->enabled()) c->SetEnabled(true);
    if (engine::SkeletonAnimation* ch = character.Get(); ch && ch->sortingOrder == order) {
      ch->sortingOrder = random().Range(21, 29);
      ShowShineOver(ch->sortingOrder);
    }
    if (moveFromBath) {
      if (!StepOut()) co_await GetOut();
      if (gone) co_return;
    } else if (FloorTraits::Of(stage).lanes) {
      // Sent away before a treatment.
      engine::Transform* last = Walking::Last(MovePoints);
      if (inLastPoint || Walking::At(transform(), last)) {
        inLastPoint = true;
        if (HeadForExit()) co_return;
      } else {
        Walking::PutAt(transform(), last);
      }
    } else {
      if (inMiddlePoint ||
          Walking::ReachedOrStep(transform(), Walking::Entry(MovePoints, pointNumder), speed)) {
        if (!inMiddlePoint) state = State::WALKING_TO;
        inMiddlePoint = true;
        if (inLastPoint || Walking::ReachedOrStep(transform(), Walking::Last(MovePoints), speed)) {
          inLastPoint = true;
          if (HeadForExit()) co_return;
        }
      }
    }
    co_await engine::NextFrame();
  }
}
