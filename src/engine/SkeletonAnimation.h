#pragma once

#include <string>
#include <string_view>

#include "engine/DeferredUpdate.h"
#include "engine/Math.h"
#include "engine/NameTable.h"
#include "engine/SortingLayers.h"

namespace engine {

// A clip that moves one picture instead of posing a figure, as the clip's phase p runs from 0 to 1:
// the picture is a square of side size × (base + grow × p), lifted by rise × p + bob × sin(π p)
// above the skeleton's position, and past fadeStart it fades out over fadeLength of the phase. An
// empty sprite means the clip poses a figure.
struct SkeletonSpriteMotion {
  std::string sprite;
  float size = 1;
  float base = 1;
  float grow = 0;
  float rise = 0;
  float bob = 0;
  float fadeStart = 1;
  float fadeLength = 0;
};

// What a clip is, as a skeleton's data would say; the game hands it over with the clip's name.
struct SkeletonClip {
  float duration = 1;  // seconds of one play at time scale 1
  bool loops = true;   // the clip's own repeat setting
  // The pose the figure takes (an id of NameTable::Poses(); kNone: its resting pose) and the skin
  // the clip is drawn in (below 0: the skeleton's own).
  NameTable::Id pose = NameTable::kNone;
  int skin = -1;
  SkeletonSpriteMotion sprite;
};

// The stand-in for a skeletal-animation runtime: plays one clip by name with a repeat count and a
// time scale, says where in the clip it is, and tells the draw list what it shows. Every frame
// advances the clip by the frame's game time × |timeScale| while the component is enabled and its
// object active (applied when the clip is next read); a negative time scale plays the clip
// backwards. Draw order and layer place it in the
// world's draw list. The engine gives figures, skins, poses and variants no meaning: the game
// names them and the renderer's painter draws them.
class SkeletonAnimation : public DeferredUpdate {
 public:
  static constexpr Vector2 kDefaultSize{0.9f, 1.45f};

  std::string sortingLayer{SortingLayers::kDefault};
  int sortingOrder = 0;
  // The figure it is (an id of NameTable::Figures(); kNone: the painter's default figure).
  NameTable::Id figure = NameTable::kNone;
  int skin = 0;
  // A further choice of the figure's look, passed through to the painter.
  int variant = 0;
  // The figure's box in world units, before the transform's scale; the feet stand at the object's
  // position, at the bottom centre of the box.
  Vector2 size = kDefaultSize;
  bool flipX = false;
  Color color = Color::White();

  // Starts `clipName` from its beginning (also when it is already playing) with what `clip` says
  // of it. `repeat`: −1 plays the clip's own setting (looping or once), 0 loops for ever, n > 0
  // plays it n times. An empty name stops the skeleton.
  void SetAnimation(std::string clipName, const SkeletonClip& clip, int repeat = -1,
                    float timeScale = 1);
  // A clip nobody described: logged once and played as a 1 s loop in the resting pose.
  void SetAnimation(std::string clipName, int repeat = -1, float timeScale = 1);
  void ClearAnimation() { SetAnimation(""); }

  const std::string& currentAnimation() const { return clip_; }
  // What the current clip is (the default clip when none plays).
  const SkeletonClip& clip() const { return info_; }
  NameTable::Id pose() const { return info_.pose; }
  // The skin it is drawn in now: the clip's, else its own.
  int drawnSkin() const { return info_.skin >= 0 ? info_.skin : skin; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  // Seconds of clip time since the clip started (grows by frame time × |timeScale|).
  float elapsed() const {
    CatchUp();
    return static_cast<float>(elapsed_);
  }
  float duration() const { return info_.duration; }
  bool looping() const { return repeats_ == 0; }
  // A clip played a set number of times has played them all (and holds its last pose); also true
  // when nothing plays. Never for a looping clip.
  bool IsComplete() const;
  // Where the pose is within the current play, 0..1, held at the clip's last pose once complete.
  // Under a negative time scale it runs from 1 down to 0.
  float phase() const;

  SortKey sortKey() const;

 protected:
  void Advance(const float* deltas, size_t count) const override;

 private:
  bool Done() const;  // IsComplete without catching up
  // fmod(elapsed_, duration) / duration without the library's remainder loop: the whole plays so
  // far are counted as the clock passes them, and a read at an unchanged clock gives the last
  // answer again.
  double LoopFraction() const;

  std::string clip_;
  SkeletonClip info_;
  int repeats_ = 1;  // 0: for ever
  float timeScale_ = 1;
  mutable double elapsed_ = 0;  // double: a loop may play for a whole session
  // The whole plays below elapsed_ at the last phase read and that read's answer.
  mutable double plays_ = 0;
  mutable double fractionAt_ = -1;  // the elapsed_ of that read; below 0: none since the start
  mutable double fraction_ = 0;
  std::string lastUnknown_;
};

}  // namespace engine
