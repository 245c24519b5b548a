#include "engine/SkeletonAnimation.h"

#include <cmath>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

struct ClipRow {
  std::string_view marker;
  SkeletonAnimation::ClipInfo info;
};

// First match wins, so longer markers come before the markers they contain ("_get_in_fast_2"
// before "_get_in_fast" before "_get_in"). The game plays climbs and get-outs at time scale 2 (4
// boosted) and waits for them: 1.45 s for the tub climb on the hot-tub floors, 0.5 s for the quick
// climbs, 1.5 s for the tub get-out and 0.8 s for the quick ones (the few floors that wait longer
// hold the last pose for the rest).
constexpr ClipRow kClips[] = {
    {"_get_in_fast_2", {ClipFamily::GetInFast2, 1.0f, false}},
    {"_get_in_fast", {ClipFamily::GetInFast, 1.0f, false}},
    {"_get_in", {ClipFamily::GetIn, 2.9f, false}},
    {"_get_out_fast_2", {ClipFamily::GetOutFast2, 1.6f, false}},
    {"_get_out_fast", {ClipFamily::GetOutFast, 1.6f, false}},
    {"_get_out", {ClipFamily::GetOut, 3.0f, false}},
    {"_spa_sit_mask", {ClipFamily::SitMask, 3.0f, true}},
    {"_spa_sit", {ClipFamily::Sit, 3.0f, true}},
    {"_spa_swim", {ClipFamily::Swim, 2.4f, true}},
    {"_spa_green_bath", {ClipFamily::MudBath, 3.0f, true}},
    {"_spa_sleep", {ClipFamily::Sleep, 4.0f, true}},
    {"_spa_yoga", {ClipFamily::Yoga, 4.0f, true}},
    {"_spa_shower", {ClipFamily::Shower, 2.0f, true}},
    {"_gait_happy", {ClipFamily::WalkHappy, 0.8f, true}},
    {"_gait_", {ClipFamily::Walk, 1.0f, true}},
    {"satisfied", {ClipFamily::WalkHappy, 0.8f, true}},
    {"_stay", {ClipFamily::Stay, 2.0f, true}},
    // An employee's bow: played once at time scale -2 while the employee waits 1 s.
    {"_greet", {ClipFamily::Greet, 2.0f, false}},
    // Played once; the tub checks every half second at most whether it has finished.
    {"bubble", {ClipFamily::Bubble, 1.5f, false}},
    // The auto-tap hand taps each place twice a second.
    {"tap", {ClipFamily::Tap, 0.5f, true}},
    {"walk", {ClipFamily::Walk, 1.0f, true}},
    {"idle", {ClipFamily::Idle, 2.0f, true}},
};

constexpr std::string_view kFamilyNames[] = {
    "Unknown", "Stay",       "Walk",        "WalkHappy", "Swim",   "Sit",       "SitMask",
    "MudBath", "Sleep",      "Yoga",        "Shower",    "GetIn",  "GetInFast", "GetInFast2",
    "GetOut",  "GetOutFast", "GetOutFast2", "Greet",     "Bubble", "Tap",       "Idle",
};

}  // namespace

SkeletonAnimation::ClipInfo SkeletonAnimation::InfoFor(std::string_view clipName) {
  for (const ClipRow& row : kClips)
    if (clipName.find(row.marker) != std::string_view::npos) return row.info;
  return {};
}

std::string_view SkeletonAnimation::FamilyName(ClipFamily family) {
  size_t i = static_cast<size_t>(family);
  return i < std::size(kFamilyNames) ? kFamilyNames[i] : "Unknown";
}

void SkeletonAnimation::SetAnimation(std::string clipName, int repeat, float timeScale) {
  clip_ = std::move(clipName);
  info_ = clip_.empty() ? ClipInfo{} : InfoFor(clip_);
  if (!clip_.empty() && info_.family == ClipFamily::Unknown && clip_ != lastUnknown_) {
    Log::Warning("SkeletonAnimation on '" + name() + "': no clip timing for '" + clip_ +
                 "'; playing it as a 1 s loop");
    lastUnknown_ = clip_;
  }
  repeats_ = repeat < 0 ? (info_.loops ? 0 : 1) : repeat;
  elapsed_ = 0;
  SetTimeScale(timeScale);
}

void SkeletonAnimation::SetTimeScale(float scale) { timeScale_ = std::isnan(scale) ? 0 : scale; }

bool SkeletonAnimation::IsComplete() const {
  if (clip_.empty()) return true;
  if (repeats_ == 0) return false;
  return elapsed_ >= static_cast<double>(info_.duration) * repeats_;
}

float SkeletonAnimation::phase() const {
  if (clip_.empty() || !(info_.duration > 0)) return 0;
  double d = info_.duration;
  double u = IsComplete() ? 1.0 : std::fmod(elapsed_, d) / d;
  float p = static_cast<float>(u);
  return timeScale_ < 0 ? 1 - p : p;
}

void SkeletonAnimation::Update() {
  if (clip_.empty() || IsComplete()) return;
  elapsed_ += static_cast<double>(time().deltaTime) * std::fabs(timeScale_);
}

}  // namespace engine
