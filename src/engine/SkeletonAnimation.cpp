#include "engine/SkeletonAnimation.h"

#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

void SkeletonAnimation::SetAnimation(std::string clipName, const SkeletonClip& clip, int repeat,
                                     float timeScale) {
  SkipPending();  // the clip starts over: what the missed frames would have done goes
  clip_ = std::move(clipName);
  info_ = clip_.empty() ? SkeletonClip{} : clip;
  repeats_ = repeat < 0 ? (info_.loops ? 0 : 1) : repeat;
  elapsed_ = 0;
  plays_ = 0;
  fractionAt_ = -1;
  SetTimeScale(timeScale);
}

void SkeletonAnimation::SetAnimation(std::string clipName, int repeat, float timeScale) {
  if (!clipName.empty() && clipName != lastUnknown_) {
    Log::Warning("SkeletonAnimation on '" + name() + "': no clip timing for '" + clipName +
                 "'; playing it as a 1 s loop");
    lastUnknown_ = clipName;
  }
  SetAnimation(std::move(clipName), SkeletonClip{}, repeat, timeScale);
}

void SkeletonAnimation::SetTimeScale(float scale) {
  CatchUp();
  timeScale_ = std::isnan(scale) ? 0 : scale;
}

bool SkeletonAnimation::IsComplete() const {
  CatchUp();
  return Done();
}

bool SkeletonAnimation::Done() const {
  if (clip_.empty()) return true;
  if (repeats_ == 0) return false;
  return elapsed_ >= static_cast<double>(info_.duration) * repeats_;
}

float SkeletonAnimation::phase() const {
  if (clip_.empty() || !(info_.duration > 0)) return 0;
  CatchUp();
  double u = Done() ? 1.0 : LoopFraction();
  float p = static_cast<float>(u);
  return timeScale_ < 0 ? 1 - p : p;
}

SortKey SkeletonAnimation::sortKey() const {
  return scene().sortingLayers().Key(sortingLayer, sortingOrder);
}

double SkeletonAnimation::LoopFraction() const {
  if (elapsed_ == fractionAt_) return fraction_;
  const double d = info_.duration;
  // plays × d is exact while the count stays below 2^29 (d has a float's 24 bits). With the right
  // count, elapsed_ − plays × d is exact too and is the remainder fmod gives; with a wrong one the
  // difference lands outside [0, d). The count is kept from read to read and worked out again
  // when the clock has left its play; where that goes wrong (too many plays, a quotient rounded
  // onto a whole number) the library works the remainder out.
  constexpr double kExactPlays = 536870912.0;  // 2^29
  double rest = elapsed_ - plays_ * d;
  if (rest < 0 || rest >= d) {
    double plays = std::floor(elapsed_ / d);
    rest = elapsed_ - plays * d;
    if (!(plays >= 0 && plays < kExactPlays) || rest < 0 || rest >= d) {
      plays_ = 0;
      rest = std::fmod(elapsed_, d);
    } else {
      plays_ = plays;
    }
  }
  fractionAt_ = elapsed_;
  fraction_ = rest / d;
  return fraction_;
}

void SkeletonAnimation::Advance(const float* deltas, size_t count) const {
  if (clip_.empty()) return;
  // The same sum, frame by frame, as every frame's own update would make; only the tests that do
  // not change between frames are made once.
  const double speed = std::fabs(timeScale_);
  double e = elapsed_;
  if (repeats_ == 0) {
    for (size_t i = 0; i < count; ++i) e += static_cast<double>(deltas[i]) * speed;
  } else {
    const double end = static_cast<double>(info_.duration) * repeats_;
    for (size_t i = 0; i < count && !(e >= end); ++i) e += static_cast<double>(deltas[i]) * speed;
  }
  elapsed_ = e;
}

}  // namespace engine
