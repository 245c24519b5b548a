#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "engine/Watched.h"
#include "floors/FigureClips.h"
#include "floors/SkeletonClips.h"
#include "floors/State.h"
#include "floors/stageController.h"

class spaController;
class stageController;

// What ordinary and star visitors share: the floor they belong to, the route to their place and
// back out (picked from the place's number), the clip of each pending animation state, entering
// the place, and the walk out after a treatment. The two kinds differ in how they reach their
// place and in a few time scales; see stageMan and starScript.
class FloorFigure : public engine::Component {
 public:
  // What the frames and fixed steps read of every figure comes first, in a few cache lines.
  int stage = 0;
  State state = State::NULL_;
  float mainSpeed = 0, boostSpeed = 0, speed = 0;
  bool inPoint = false, inMiddlePoint = false, inJumpPoint = false, inTouchDownPoint = false,
       inFirstBackPoint = false, inLastPoint = false;
  bool inBath = false;
  bool isResetTarget = false;
  bool NewPosOut = false, EndCorect = false;
  int pointNumder = 0;
  engine::Watched<bool> moveToExit = false;
  engine::Ref<::stageController> stageController;
  engine::Ref<spaController> target;
  engine::Ref<engine::SkeletonAnimation> character;

  engine::Ref<engine::Canvas> stageCanvas;
  // Template parts.
  std::string profitText = "ProfitText";
  engine::Ref<engine::SpriteRenderer> glasses, hat, bloob;
  engine::Ref<engine::ParticleSystem> shine;
  engine::Ref<engine::Transform> myTransform;
  // The height of the standing figure's head above its feet; the worn things are placed from it.
  float headY = 1.0f;

  int charNum = 0;
  std::vector<engine::Ref<engine::Transform>> MovePointsUp, MovePointDown, spaPointsUp,
      spaPointDown, touchDownPointUp, movePointsBack;
  engine::Ref<engine::Transform> poolDownPoint;
  std::vector<engine::Ref<engine::Transform>> MovePoints, spaPoints;
  engine::Ref<engine::Transform> touchDownPoint, movePointBack;
  engine::Ref<engine::Transform> exitPoint;
  int order = 0;
  std::string tempLayer = "Default";

  std::string myIdleAnim, myWalkToAnim, myWalkFromAnim, myClimbAnim, myGetOutAnim, myActionAnim;
  std::string stageCanvasString, profitPositionString, stageControllerString;

  const std::string& GetInAnim() const { return clips_.GetInAnim(stage, charNum); }
  const std::string& GetOutAnim() const { return clips_.GetOutAnim(stage, charNum); }
  const std::string& ActionAnim() const { return clips_.ActionAnim(stage, charNum); }
  const FigureClips& clips() const { return clips_; }
  // The animation update: plays the pending state's clip, then clears it. Most frames have
  // nothing pending, which is told here without a call.
  void IdleAnim() {
    if (state != State::NULL_ || (NewPosOut && !EndCorect)) PlayPending();
  }
  // While the figure climbs into its place or gets out of it, its box moves and changes size
  // with the clip, between where and how large it stands on the route and its pose in the place.
  // Between passages the frames leave it out.
  void LateUpdate() override;

 protected:
  explicit FloorFigure(const FigureClips& clips) : clips_(clips) { PauseLateUpdate(true); }

  ::stageController* floor() const { return stageController.Get(); }
  bool Boosted() const;
  // The start-up lookups by name: the floor, its label canvas and label position, its exit.
  // False (logged) when the floor is missing; the figure then has nowhere to go.
  bool FindFloor(engine::Ref<engine::RectTransform>& profitPosition);
  void ChooseClips();
  // Picks the row of waypoints, the landing point and the way back for the assigned place.
  void RouteSelection();
  // Time scale of a state's clip: normal or on a boosted floor.
  virtual float TimeScale(State s, bool boosted) const = 0;

  // One frame's step from the start of the row into the place: along the row to the climb spot
  // (StepToPlace, true once there), then the climb and seated (ClimbIn, sets `seated`):
  //   if (StepToPlace()) co_await ClimbIn(visitor);
  // The walking frames are plain calls, so they start no task frame. `visitor` as for EnterPlace.
  bool StepToPlace();
  engine::Task ClimbIn(bool visitor);
  // Sits down in the place. `visitor`: an ordinary visitor (begin-wash event, tutorial hint and
  // its own tap collider); `pool`: the pool floor, which skips the layer hand-over.
  engine::Task EnterPlace(bool pool, bool visitor);
  // What the kind adds as it enters (before the next frame) and once it is seated.
  virtual void OnEnteringPlace(bool pool) { (void)pool; }
  virtual void OnSeated() {}
  // One step of the walk out after a treatment; sets `gone` once the figure reached the exit:
  //   if (!StepOut()) co_await GetOut();
  // StepOut takes the steps that need no wait (the walk itself) and is false when the get-out
  // from the place comes next.
  bool StepOut();
  engine::Task GetOut();
  bool HeadForExit();
  bool WalkBack();
  // What the figure wears in a place of its floor (glasses, hat, sweat drop), if anything.
  engine::SpriteRenderer* Accessory() const;
  // Into the place for the treatment and get-out poses: the figure's box becomes the floor's pose
  // box in the place (`below` lower), and what it wears moves to the pose's head.
  void PutAtPlace(float below);
  // Out of the place onto the route at `point`: the standing figure's own box again.
  void LeavePlaceAt(const engine::Transform* point);
  void ShowShineOver(int drawOrder);

  bool seated = false;
  bool gone = false;

 private:
  // IdleAnim's work when something is pending: the figure back on its landing point after a
  // get-out, then the pending state's clip.
  [[gnu::noinline]] void PlayPending();
  // What PutAtPlace changes, as it was on the route.
  struct RestLook {
    engine::Vector2 size;
    struct Worn {
      engine::Ref<engine::SpriteRenderer> sprite;
      engine::Vector3 local;
      engine::Vector2 size;
    };
    std::vector<Worn> worn;
  };
  // Keeps the figure's look on the route (`size` and where its worn things sit), once.
  void KeepRestLook(engine::Vector2 size);
  void RestoreRestLook();
  // The figure's box in its place: the feet and the size the floor's pose gives, `below` lower.
  bool PoseBox(float below, engine::Vector3& feet, engine::Vector2& size) const;
  // The box's way during a climb (`in`) or a get-out, as the clip `clip` plays.
  struct Passage {
    std::string clip;
    bool in = true;
    engine::Vector3 from, to;
    engine::Vector2 fromSize, toSize;
  };
  void BeginPassage(bool in, float below);
  void EndPassage();

  // The table's answer for each of the figure's clips, as last played.
  enum class Clip { Idle, WalkTo, WalkFrom, Action, Climb, GetOut, Count };
  using ClipMemos = std::array<SkeletonClips::Memo, static_cast<size_t>(Clip::Count)>;
  // Kept apart from the figure, which the frames read, and made at the first clip played.
  SkeletonClips::Memo& Memo(Clip c) {
    if (!clipMemo_) clipMemo_ = std::make_unique<ClipMemos>();
    return (*clipMemo_)[static_cast<size_t>(c)];
  }

  const FigureClips& clips_;
  std::unique_ptr<ClipMemos> clipMemo_;
  std::optional<RestLook> rest_;  // set while the figure is in its place
  std::optional<Passage> passage_;
};

// Asked by every visitor at every fixed step: inline, so the step's kept answer costs no call.
inline bool FloorFigure::Boosted() const {
  const ::stageController* sc = floor();
  return sc && sc->IsBoosted();
}
