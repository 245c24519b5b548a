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
  double d = info_.duration;
  double u = Done() ? 1.0 : std::fmod(elapsed_, d) / d;
  float p = static_cast<float>(u);
  return timeScale_ < 0 ? 1 - p : p;
}

SortKey SkeletonAnimation::sortKey() const {
  return scene().sortingLayers().Key(sortingLayer, sortingOrder);
}

void SkeletonAnimation::Advance(const float* deltas, size_t count) const {
  if (clip_.empty()) return;
  const float speed = std::fabs(timeScale_);
  for (size_t i = 0; i < count && !Done(); ++i) elapsed_ += static_cast<double>(deltas[i]) * speed;
}

}  // namespace engine
