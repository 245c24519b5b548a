#include "floors/SkeletonClips.h"

#include <algorithm>
#include <utility>

namespace {

struct ClipRow {
  std::string_view marker;
  std::string_view pose;
  float duration;
  bool loops;
  const engine::SkeletonSpriteMotion* motion = nullptr;
};

// One bubble of a tub: it grows from 0.24 to 0.4 units while it rises 0.6, and bursts (fades)
// over the last fifth of its clip.
const engine::SkeletonSpriteMotion kBubble{"fx/bubble", 0.4f, 0.6f, 0.4f, 0.6f, 0, 0.8f, 0.2f};
// The auto-tap hand bobs down by 0.12 units and back once per tap.
const engine::SkeletonSpriteMotion kTapHand{"icon/hand", 0.8f, 1, 0, 0, -0.12f, 1, 0};

// The climb and get-out clips are timed so that at the time scale the game plays them (2, or 4 on
// a boosted floor) they end with the waits the game makes for them: a tub climb 1.45 s, a quick
// climb 0.5 s, a tub get-out 1.5 s, a quick get-out 0.8 s (the few floors that wait longer hold
// the last pose for the rest). A greeting at time scale −2 lasts the employee's 1 s.
const ClipRow kClips[] = {
    {"_get_in_fast_2", "GetInFast2", 1.0f, false},
    {"_get_in_fast", "GetInFast", 1.0f, false},
    {"_get_in", "GetIn", 2.9f, false},
    {"_get_out_fast_2", "GetOutFast2", 1.6f, false},
    {"_get_out_fast", "GetOutFast", 1.6f, false},
    {"_get_out", "GetOut", 3.0f, false},
    {"_spa_sit_mask", "SitMask", 3.0f, true},
    {"_spa_sit", "Sit", 3.0f, true},
    {"_spa_swim", "Swim", 2.4f, true},
    {"_spa_green_bath", "MudBath", 3.0f, true},
    {"_spa_sleep", "Sleep", 4.0f, true},
    {"_spa_yoga", "Yoga", 4.0f, true},
    {"_spa_shower", "Shower", 2.0f, true},
    {"_gait_happy", "WalkHappy", 0.8f, true},
    {"_gait_", "Walk", 1.0f, true},
    {"satisfied", "WalkHappy", 0.8f, true},
    {"_stay", "Stay", 2.0f, true},
    {"_greet", "Greet", 2.0f, false},
    // Played once; the tub checks every half second at most whether it has finished.
    {"bubble", "Bubble", 1.5f, false, &kBubble},
    // The hand taps each place twice a second.
    {"tap", "Tap", 0.5f, true, &kTapHand},
    {"walk", "Walk", 1.0f, true},
    {"idle", "Idle", 2.0f, true},
};

constexpr std::string_view kFigureWords[] = {"visitor", "star", "employee"};

// The skin index a figure's clip name starts with ("3_visitor_..." is 2), or -1.
int SkinOf(std::string_view clip) {
  size_t i = 0;
  int n = 0;
  while (i < clip.size() && clip[i] >= '0' && clip[i] <= '9' && i < 4)
    n = n * 10 + (clip[i++] - '0');
  if (i == 0 || n < 1 || i >= clip.size() || clip[i] != '_') return -1;
  std::string_view rest = clip.substr(i + 1);
  for (std::string_view word : kFigureWords)
    if (rest.substr(0, word.size()) == word &&
        (rest.size() == word.size() || rest[word.size()] == '_'))
      return n - 1;
  return -1;
}

}  // namespace

std::optional<engine::SkeletonClip> SkeletonClips::Find(std::string_view name) {
  for (const ClipRow& row : kClips) {
    if (name.find(row.marker) == std::string_view::npos) continue;
    engine::SkeletonClip clip;
    clip.duration = row.duration;
    clip.loops = row.loops;
    clip.pose = engine::NameTable::Poses().Register(row.pose);
    clip.skin = SkinOf(name);
    if (row.motion) clip.sprite = *row.motion;
    return clip;
  }
  return std::nullopt;
}

void SkeletonClips::Play(engine::SkeletonAnimation& skeleton, std::string name, int repeat,
                         float timeScale) {
  if (std::optional<engine::SkeletonClip> clip = Find(name))
    skeleton.SetAnimation(std::move(name), *clip, repeat, timeScale);
  else
    skeleton.SetAnimation(std::move(name), repeat, timeScale);
}

void SkeletonClips::Play(engine::SkeletonAnimation& skeleton, const std::string& name, Memo& memo,
                         int repeat, float timeScale) {
  if (!memo.valid || memo.name != name) {
    memo.name = name;
    memo.clip = Find(name);
    memo.valid = true;
  }
  if (memo.clip)
    skeleton.SetAnimation(name, *memo.clip, repeat, timeScale);
  else
    skeleton.SetAnimation(name, repeat, timeScale);
}

std::vector<std::string_view> SkeletonClips::PoseNames() {
  std::vector<std::string_view> names;
  for (const ClipRow& row : kClips)
    if (std::find(names.begin(), names.end(), row.pose) == names.end()) names.push_back(row.pose);
  return names;
}
