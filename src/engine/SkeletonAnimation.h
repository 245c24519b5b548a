#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"

namespace engine {

// What a clip shows, read from the family marker in its name ("3_visitor_gait_sad" walks,
// "1_star_get_in_fast_2" climbs in quickly). The drawing code poses its figure by family and phase.
enum class ClipFamily {
  Unknown,
  Stay,         // "_stay": standing, waiting
  Walk,         // "_gait_" (sad), "walk"
  WalkHappy,    // "_gait_happy", "satisfied"
  Swim,         // "_spa_swim": tubs and pool
  Sit,          // "_spa_sit"
  SitMask,      // "_spa_sit_mask"
  MudBath,      // "_spa_green_bath"
  Sleep,        // "_spa_sleep"
  Yoga,         // "_spa_yoga"
  Shower,       // "_spa_shower"
  GetIn,        // "_get_in": the slow climb into a tub
  GetInFast,    // "_get_in_fast"
  GetInFast2,   // "_get_in_fast_2"
  GetOut,       // "_get_out"
  GetOutFast,   // "_get_out_fast"
  GetOutFast2,  // "_get_out_fast_2"
  Greet,        // "_greet": an employee's bow
  Bubble,       // "bubble": one bubble rising and bursting
  Tap,          // "tap": a pointing hand tapping
  Idle,         // "idle": any other resting loop
};

// The stand-in for a skeletal-animation runtime: plays one clip by name with a repeat count and a
// time scale, and says where in the clip it is. Update advances the clip by the frame's game time
// × |timeScale| while the component is enabled and its object active; a negative time scale plays
// the clip backwards. Draw order and layer place the figure in the world's draw list.
class SkeletonAnimation : public Component {
 public:
  struct ClipInfo {
    ClipFamily family = ClipFamily::Unknown;
    float duration = 1;  // seconds of one play at time scale 1
    bool loops = true;   // the clip's own repeat setting
  };
  // The one table of clip timings, by family marker. The climb and get-out clips are timed so that
  // at the time scale the game plays them (2, or 4 on a boosted floor) they end with the waits the
  // game makes for them: a tub climb 1.45 s, a quick climb 0.5 s, a tub get-out 1.5 s, a quick
  // get-out 0.8 s; a greeting at time scale −2 lasts the employee's 1 s. Unknown names get a
  // 1 s loop.
  static ClipInfo InfoFor(std::string_view clipName);
  static std::string_view FamilyName(ClipFamily family);

  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  int skin = 0;
  bool flipX = false;
  Color color = Color::White();

  // Starts `clipName` from its beginning (also when it is already playing). `repeat`: −1 plays the
  // clip's own setting (looping or once), 0 loops for ever, n > 0 plays it n times. An empty name
  // stops the figure. An unknown name is logged once and plays as a 1 s loop.
  void SetAnimation(std::string clipName, int repeat = -1, float timeScale = 1);
  void ClearAnimation() { SetAnimation(""); }

  const std::string& currentAnimation() const { return clip_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  // Seconds of clip time since the clip started (grows by frame time × |timeScale|).
  float elapsed() const { return static_cast<float>(elapsed_); }
  float duration() const { return info_.duration; }
  ClipFamily family() const { return info_.family; }
  bool looping() const { return repeats_ == 0; }
  // A clip played a set number of times has played them all (and holds its last pose); also true
  // when nothing plays. Never for a looping clip.
  bool IsComplete() const;
  // Where the pose is within the current play, 0..1, held at the clip's last pose once complete.
  // Under a negative time scale it runs from 1 down to 0.
  float phase() const;

  SortKey sortKey() const { return {SpriteRenderer::LayerRank(sortingLayer), sortingOrder}; }

  void Update() override;

 private:
  std::string clip_;
  ClipInfo info_;
  int repeats_ = 1;  // 0: for ever
  float timeScale_ = 1;
  double elapsed_ = 0;  // double: employees loop for the whole session
  std::string lastUnknown_;
};

}  // namespace engine
