/*
 * Takes a figure from its floor's entrance to its assigned place and back out to the exit.
 * FindFloor, ChooseClips and RouteSelection fill in the floor, clip names and waypoints that the
 * later steps rely on. The walk then advances by small calls whose progress is kept in bool flags,
 * while the waits for climbing in and getting out are coroutines. Movement code only writes
 * `state`; PlayPending later turns it into a clip and the matching pose. A passage blends position
 * and size between route and place, and the kept rest look brings the figure back to its route
 * size.
 */
#include "floors/FloorFigure.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "floors/FloorTraits.h"
#include "floors/SkeletonClips.h"
#include "floors/Walking.h"
#include "floors/spaController.h"
#include "floors/stageController.h"

// For stage 3 the names are "stage3Canvas", "stage3ProfitPossition" and "stage1_3". A missing
// canvas or label is tolerated; only a missing controller fails, and then exitPoint stays as it
// was.
bool FloorFigure::FindFloor(engine::Ref<engine::RectTransform>& profitPosition) {
  std::string n = std::to_string(stage);
  stageCanvasString = "stage" + n + "Canvas";
  profitPositionString = "stage" + n + "ProfitPossition";
  stageControllerString = "stage1_" + n;
  if (engine::GameObject* o = scene().Find(stageCanvasString))
    stageCanvas = o->GetComponent<engine::Canvas>();
  if (engine::GameObject* o = scene().Find(profitPositionString))
    profitPosition = o->rectTransform();
  if (engine::GameObject* o = scene().Find(stageControllerString))
    stageController = o->GetComponent<::stageController>();
  if (!stageController) {
    engine::Log::Warning(gameObject().name() + ": no floor named " + stageControllerString);
    return false;
  }
  exitPoint = stageController->exitPoint;
  return true;
}

// The names are copies chosen from the current `stage` and `charNum`, so both must be set
// beforehand, and a later change to either needs another call. An index outside the lists gives
// empty idle and walk names.
void FloorFigure::ChooseClips() {
  auto pick = [this](const std::vector<std::string>& names) -> std::string {
    return charNum >= 0 && charNum < static_cast<int>(names.size())
               ? names[static_cast<size_t>(charNum)]
               : std::string();
  };
  myIdleAnim = pick(clips_.IdleAnims);
  myWalkToAnim = pick(clips_.walkToAnims);
  myWalkFromAnim = pick(clips_.walkFromAnims);
  myClimbAnim = GetInAnim();
  myGetOutAnim = GetOutAnim();
  myActionAnim = ActionAnim();
  if (engine::SkeletonAnimation* ch = character.Get()) ch->skin = charNum;
}

// Place numbers start at 1 and run on through both rows. With rowPlaces 4, place 6 is in the lower
// row with pointNumder 2, while its landing and way-back points are still looked up with the full
// number, at index 5.
void FloorFigure::RouteSelection() {
  spaController* place = target.Get();
  if (!place) return;
  engine::SkeletonAnimation* ch = character.Get();
  int n = place->number;
  pointNumder = n;
  const FloorTraits& traits = FloorTraits::Of(stage);
  int upperRow = traits.rowPlaces;
  if (traits.lanes) {
    touchDownPoint = poolDownPoint;
    if (n <= upperRow) {
      MovePoints = MovePointsUp;
    } else {
      MovePoints = MovePointDown;
      pointNumder = n - upperRow;
      if (ch) ch->sortingLayer = "spa";
    }
    // Lane floors use no spaPoints or movePointBack: StepToPlace stops at the row's start and
    // StepOut never calls WalkBack there.
    return;
  }
  touchDownPoint = Walking::Entry(touchDownPointUp, n - 1);
  movePointBack = Walking::Entry(movePointsBack, n - 1);
  if (n <= upperRow) {
    MovePoints = MovePointsUp;
    spaPoints = spaPointsUp;
  } else {
    MovePoints = MovePointDown;
    spaPoints = spaPointDown;
    pointNumder = n - upperRow;
    if (ch) ch->sortingLayer = "spa";
  }
}

engine::SpriteRenderer* FloorFigure::Accessory() const {
  switch (FloorTraits::Of(stage).accessory) {
    case FloorTraits::Accessory::SweatDrop:
      return bloob.Get();
    case FloorTraits::Accessory::Glasses:
      return glasses.Get();
    case FloorTraits::Accessory::Hat:
      return hat.Get();
    case FloorTraits::Accessory::None:
      break;
  }
  return nullptr;
}

// On false, `feet` and `size` are left untouched, so callers must not read them.
bool FloorFigure::PoseBox(float below, engine::Vector3& feet, engine::Vector2& size) const {
  const spaController* place = target.Get();
  const ::stageController* sc = floor();
  const auto* own = place ? place->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!own || !sc) return false;
  engine::Vector3 p = place->transform().position();
  engine::Vector2 at = sc->placePose.Feet(own->size);
  feet = {p.x + at.x, p.y + at.y - below, p.z};
  size = sc->placePose.Size(own->size);
  return true;
}

// Only the first call counts until RestoreRestLook. A second recording inside the place would
// store the pose size as the route size, and the figure would walk out wrongly scaled.
void FloorFigure::KeepRestLook(engine::Vector2 size) {
  if (rest_) return;
  RestLook look;
  look.size = size;
  for (engine::SpriteRenderer* r : {glasses.Get(), hat.Get(), bloob.Get()})
    if (r) look.worn.push_back({r, r->transform().localPosition(), r->size});
  rest_ = std::move(look);
}

void FloorFigure::PutAtPlace(float below) {
  spaController* place = target.Get();
  if (!place) return;
  engine::SkeletonAnimation* ch = character.Get();
  engine::Vector3 feet;
  engine::Vector2 box;
  // Without a pose box the figure is only moved to the place; its size and worn things stay as
  // they are, and no rest look is kept.
  if (!ch || !PoseBox(below, feet, box)) {
    engine::Vector3 p = place->transform().position();
    transform().SetPosition({p.x, p.y - below, p.z});
    return;
  }
  // Must come before the size is overwritten below.
  KeepRestLook(ch->size);
  transform().SetPosition(feet);
  ch->size = box;
  // Worn things keep their place on the head, scaled with the figure.
  const PlacePose& pose = floor()->placePose;
  // Scale by height: a rest height of 2 and a pose height of 1 give 0.5, so a hat 0.2 above headY
  // sits 0.1 above the pose's head. A rest height of zero keeps scale 1 instead of dividing by it.
  float k = rest_->size.y > 0 ? box.y / rest_->size.y : 1;
  engine::Vector2 head{(pose.head.x - 0.5f) * box.x, pose.head.y * box.y};
  for (const RestLook::Worn& w : rest_->worn)
    if (engine::SpriteRenderer* r = w.sprite.Get()) {
      // Computed from the kept offsets and sizes, not the current ones, so repeated calls with
      // different `below` values do not add up.
      r->transform().SetLocalPosition(
          {head.x + w.local.x * k, head.y + (w.local.y - headY) * k, w.local.z});
      r->size = w.size * k;
    }
}

void FloorFigure::RestoreRestLook() {
  if (!rest_) return;
  if (engine::SkeletonAnimation* ch = character.Get()) ch->size = rest_->size;
  for (const RestLook::Worn& w : rest_->worn)
    if (engine::SpriteRenderer* r = w.sprite.Get()) {
      r->transform().SetLocalPosition(w.local);
      r->size = w.size;
    }
  rest_.reset();
}

// The passage ends first; left running, its next LateUpdate could pull the figure off `point`
// again.
void FloorFigure::LeavePlaceAt(const engine::Transform* point) {
  EndPassage();
  Walking::PutAt(transform(), point);
  RestoreRestLook();
}

// Call it after the clip has been started: the passage remembers the current animation's name and
// ends as soon as another one plays.
void FloorFigure::BeginPassage(bool in, float below) {
  EndPassage();
  engine::SkeletonAnimation* ch = character.Get();
  engine::Vector3 seat;
  engine::Vector2 poseSize;
  if (!ch || !PoseBox(below, seat, poseSize)) return;
  // A swimmer leaves its lane at the lane's far end, not through the place.
  engine::Transform* landing = touchDownPoint.Get();
  if (!in && (FloorTraits::Of(stage).lanes || !landing)) return;
  // A figure already in its place has the pose size, so the route size comes from the kept look if
  // there is one.
  engine::Vector2 restSize = rest_ ? rest_->size : ch->size;
  const std::string& clip = ch->currentAnimation();
  passage_ = in ? Passage{clip, true, transform().position(), seat, restSize, poseSize}
                : Passage{clip, false, seat, landing->position(), poseSize, restSize};
  PauseLateUpdate(false);
  // Applies the starting position and size at once instead of leaving them to the next late
  // update.
  LateUpdate();
}

void FloorFigure::EndPassage() {
  passage_.reset();
  PauseLateUpdate(true);
}

void FloorFigure::LateUpdate() {
  if (!passage_) return;
  engine::SkeletonAnimation* ch = character.Get();
  if (!ch || ch->currentAnimation() != passage_->clip) {
    EndPassage();
    return;
  }
  // Until it is back on the route the figure's look is the place's; what it was is kept.
  const Passage& w = *passage_;
  KeepRestLook(w.in ? w.fromSize : w.toSize);
  // Eased, so the figure settles into its place (and leaves it) rather than sliding.
  float t = ch->phase();
  // Smoothstep: phase 0.25 gives 0.15625, 0.5 gives 0.5 and 1 gives 1.
  float k = t * t * (3 - 2 * t);
  transform().SetPosition(w.from + (w.to - w.from) * k);
  ch->size = w.fromSize + (w.toSize - w.fromSize) * k;
}

void FloorFigure::PlayPending() {
  // Runs once per figure, as EndCorect then stays set, and does so even when no state is pending.
  if (NewPosOut && !EndCorect) {
    LeavePlaceAt(touchDownPoint.Get());
    EndCorect = true;
  }
  if (state == State::NULL_) return;
  engine::SkeletonAnimation* ch = character.Get();
  bool boosted = Boosted();
  float scale = TimeScale(state, boosted);
  // `state` holds a single request, so one written before the previous was played replaces it.
  switch (state) {
    case State::IDLE:
      if (ch) SkeletonClips::Play(*ch, myIdleAnim, Memo(Clip::Idle), -1, scale);
      break;
    case State::WALKING_TO:
      if (ch) SkeletonClips::Play(*ch, myWalkToAnim, Memo(Clip::WalkTo), -1, scale);
      break;
    case State::WALKING_FROM:
      if (ch) SkeletonClips::Play(*ch, myWalkFromAnim, Memo(Clip::WalkFrom), -1, scale);
      break;
    case State::WASHING:
      if (ch) SkeletonClips::Play(*ch, myActionAnim, Memo(Clip::Action), -1, scale);
      EndPassage();
      PutAtPlace(0);
      break;
    case State::CLIMB:
      if (ch) SkeletonClips::Play(*ch, myClimbAnim, Memo(Clip::Climb), 1, scale);
      BeginPassage(true, 0);
      break;
    case State::GET_OUT: {
      float below = FloorTraits::Of(stage).getOutBelow;
      // With no lowering the figure simply keeps the pose it had during the treatment.
      if (below > 0) PutAtPlace(below);
      if (ch) SkeletonClips::Play(*ch, myGetOutAnim, Memo(Clip::GetOut), 1, scale);
      BeginPassage(false, below);
      break;
    }
    case State::NULL_:
      break;
  }
  state = State::NULL_;
}

// Each flag marks a finished leg, so a call resumes at the first unfinished one and may go on to
// the next at once. MovePoints[0] is the row's start, so place 1 uses MovePoints[1] but
// spaPoints[0].
bool FloorFigure::StepToPlace() {
  // Each leg's waypoint is looked up only while that leg is walked.
  if (!inPoint && !Walking::ReachedOrStep(transform(), Walking::Entry(MovePoints, 0), speed))
    return false;
  // A lane: in at the row's start.
  if (FloorTraits::Of(stage).lanes) return true;
  inPoint = true;
  if (!inMiddlePoint &&
      !Walking::ReachedOrStep(transform(), Walking::Entry(MovePoints, pointNumder), speed))
    return false;
  inMiddlePoint = true;
  if (!inJumpPoint &&
      !Walking::ReachedOrStep(transform(), Walking::Entry(spaPoints, pointNumder - 1), speed))
    return false;
  return true;
}

engine::Task FloorFigure::ClimbIn(bool visitor) {
  if (!inJumpPoint) {
    bool lanes = FloorTraits::Of(stage).lanes;
    state = State::CLIMB;
    // Set before the wait, so a later call skips the climb and only marks the figure seated.
    inJumpPoint = true;
    // The boost is read once here; a change during the wait does not alter its length.
    co_await engine::Seconds(FigureClips::ClimbWait(stage, Boosted()));
    if (!lanes)
      if (engine::SkeletonAnimation* ch = character.Get()) tempLayer = ch->sortingLayer;
    co_await EnterPlace(lanes, visitor);
  }
  seated = true;
}

engine::Task FloorFigure::EnterPlace(bool pool, bool visitor) {
  spaController* place = target.Get();
  ::stageController* sc = floor();
  if (!place || !sc) co_return;
  place->washTime = sc->washTime;
  if (!place->isWash) {
    place->isWash = true;
    if (visitor && !pool) place->OnEvent_BeginWash(gameObject());
  }
  OnEnteringPlace(pool);
  inBath = true;
  co_await engine::NextFrame();
  // The place or the character may have gone while the task was suspended, so both are fetched
  // again.
  place = target.Get();
  engine::SkeletonAnimation* ch = character.Get();
  if (!place || !ch) co_return;
  ch->sortingOrder = 6;
  ch->sortingLayer = tempLayer;
  if (!pool)
    if (engine::SpriteRenderer* accessory = Accessory()) accessory->sortingLayer = tempLayer;
  if (engine::BoxCollider2D* c = place->boxCollider2D.Get()) c->SetEnabled(true);
  // StepOut reads this same flag as "already out of the place". Left set from the walk in, it
  // would skip GetOut and start walking back straight from the seat.
  inMiddlePoint = false;
  if (auto* own = place->gameObject().GetComponent<engine::SpriteRenderer>();
      own && own->sortingLayer == "spa") {
    ch->sortingLayer = "spa";
    ch->sortingOrder = 7;
  }
  OnSeated();
  // Read after OnSeated, so a draw order changed there is the one remembered.
  order = ch->sortingOrder;
}

bool FloorFigure::StepOut() {
  if (engine::ParticleSystem* sparkle = shine.Get(); sparkle && !sparkle->isPlaying())
    sparkle->Play();
  if (FloorTraits::Of(stage).lanes) {
    if (inLastPoint) {
      gone = HeadForExit();
      return true;
    }
    engine::Transform* last = Walking::Last(MovePoints);
    if (!Walking::At(transform(), last)) {
      // The next call finds the figure at that point and returns false, which leads to GetOut.
      LeavePlaceAt(last);  // out at the lane's far end
      return true;
    }
    return false;
  }
  if (inMiddlePoint) {
    gone = WalkBack();
    return true;
  }
  return false;
}

engine::Task FloorFigure::GetOut() {
  if (FloorTraits::Of(stage).lanes) {
    state = State::GET_OUT;
    // From here on StepOut sends the figure directly to the exit.
    inLastPoint = true;
    co_await engine::Seconds(FigureClips::GetOutWait(stage, Boosted()));
    LeavePlaceAt(poolDownPoint.Get());
    state = State::WALKING_FROM;
    // Makes the next animation update put the figure on its landing point once more.
    if (!NewPosOut) NewPosOut = true;
    gone = HeadForExit();
    co_return;
  }
  state = State::GET_OUT;
  co_await engine::Seconds(FigureClips::GetOutWait(stage, Boosted()));
  engine::SkeletonAnimation* ch = character.Get();
  if (ch) tempLayer = ch->sortingLayer;
  if (inTouchDownPoint) {
    inMiddlePoint = true;
    gone = WalkBack();
    co_return;
  }
  LeavePlaceAt(touchDownPoint.Get());
  state = State::WALKING_FROM;
  // The get-out ended on the landing point, where the next animation update keeps the figure as
  // the walking clip replaces the last get-out pose.
  if (!NewPosOut) NewPosOut = true;
  co_await engine::NextFrame();
  // Fetched again after the wait. The new draw order lies well above the 6 or 7 used in the place.
  if ((ch = character.Get())) {
    ch->sortingOrder = random().Range(21, 29);
    ch->sortingLayer = tempLayer;
    if (engine::ParticleSystem* sparkle = shine.Get()) sparkle->sortingLayer = ch->sortingLayer;
  }
  inTouchDownPoint = true;
  inMiddlePoint = true;
  gone = WalkBack();
}

// Callers still store the result in `gone` after the destroy request, so Destroy must not free
// this component immediately.
bool FloorFigure::HeadForExit() {
  if (!Walking::ReachedOrStep(transform(), exitPoint.Get(), speed)) return false;
  scene().Destroy(gameObject());
  return true;
}

// Three legs in order: movePointBack, the row's last waypoint, then the exit. The flags keep
// finished legs from being walked again.
bool FloorFigure::WalkBack() {
  if (!inFirstBackPoint && !Walking::ReachedOrStep(transform(), movePointBack.Get(), speed))
    return false;
  inFirstBackPoint = true;
  if (!inLastPoint && !Walking::ReachedOrStep(transform(), Walking::Last(MovePoints), speed))
    return false;
  inLastPoint = true;
  return HeadForExit();
}

void FloorFigure::ShowShineOver(int drawOrder) {
  if (engine::ParticleSystem* sparkle = shine.Get()) sparkle->sortingOrder = drawOrder + 1;
}
