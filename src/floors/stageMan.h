#pragma once

#include "engine/BoxCollider2D.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "floors/FloorFigure.h"

// An ordinary visitor, made by its floor at the floor's spawn point. It walks into the first free
// queue slot and moves up as the slots ahead empty; at the head of the queue a tap (floors without
// staff) or the employee half a second later sends it to a free place, and it pays the entry fee
// at that moment. It walks the waypoints to its place, climbs in, is treated until the place's
// clock reaches 9 seconds, gets out, walks out happy and destroys itself at the exit. Taps speed
// it up; a boosted floor makes everything four times as fast. Its tasks start in this order and
// run in it every frame: entering the queue, leaving, moving up, being sent by the employee (and,
// once sent, walking to the place). Update takes the frame's step lengths and plays the pending
// clip; FixedUpdate picks the speed and reacts to the place.
class stageMan : public FloorFigure {
 public:
  stageMan() : FloorFigure(FigureClips::Visitor()) {}

  // Read every frame and fixed step; together, after the shared figure's own.
  int posNum = 0;  // 1 = head of the queue (slot 0), 2 = slot 1, 3 = slot 2, 0 = not queued yet
  float clickSpeed = 0;
  bool clickBoost = false;
  bool changeRight = false;
  bool change = false;
  bool isPress = false;
  bool isDelete = false;
  bool moveFromBath = false;
  engine::Watched<bool> moveRight = false;
  engine::Watched<bool> isMove = false;
  engine::Ref<engine::RectTransform> profitPossition;
  engine::Ref<engine::BoxCollider2D> box2dColl;

  // Pays the entry fee with a floating label.
  void TakeProfit();

  engine::Task Moving();
  engine::Task MoveRight();
  engine::Task AutoMoving();
  engine::Task MoveToBath();
  engine::Task MoveToExit();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTap() override;

 protected:
  float TimeScale(State s, bool boosted) const override;
  void OnEnteringPlace(bool pool) override;
  void OnSeated() override { moveFromBath = true; }

 private:
  // The fixed step's rare turns: seated in the place, the treatment over, standing in a slot.
  [[gnu::noinline]] void StartWashing();
  [[gnu::noinline]] void FinishTreatment(spaController& place);
  [[gnu::noinline]] void StopInQueue();
  void ArriveAtSlot(int slot);
  // Sends this visitor to a free place (by a tap, or by the employee, who greets it); false
  // when the floor has none to give.
  bool TrySend(bool byEmployee);
  // Makes this visitor the first of its floor's queue list, the one the floor gives its place to;
  // false when it is not in the list.
  bool BringToFront();
  void LeaveQueueList();
  void EnableCollider(bool on);
  void SetOrder(int drawOrder);

  // Once sent, the visitor is out of its floor's queue list for good: nothing can bring it back to
  // the head slot or move it up, so the tasks that only wait for that end instead of waiting on.
  bool leftQueue_ = false;
  engine::TaskHandle moveRightTask_, autoMovingTask_;
};
