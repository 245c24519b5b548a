#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SkeletonAnimation.h"

// The game's skeleton clips, read from their names, and the one way the floors play them. A
// figure's clip name is its skin counted from 1, the figure's word and the clip's marker:
// "3_visitor_gait_sad" is skin 2 of a visitor walking. The marker, found anywhere in the name,
// gives the pose and the timing from one table (the first matching row wins, so longer markers
// come first); the skin number counts only before "visitor", "star" or "employee". Clips that
// are no figure ("bubble_blue", the tapping hand) move one picture. Pose ids are registered in
// engine::NameTable::Poses() under the names the art kit paints.
class SkeletonClips {
 public:
  // What the clip `name` is to the skeleton; nothing for a name the table does not know.
  static std::optional<engine::SkeletonClip> Find(std::string_view name);
  // Plays `name` on `skeleton` with what Find says of it; a name it does not know plays as the
  // engine's 1 s loop in the resting pose, logged once per skeleton.
  static void Play(engine::SkeletonAnimation& skeleton, std::string name, int repeat = -1,
                   float timeScale = 1);
  // What Find said of the name last played through it. A figure plays the same few names over
  // and over; the table is read again only when the name differs.
  struct Memo {
    std::string name;
    std::optional<engine::SkeletonClip> clip;
    bool valid = false;
  };
  // Play, with Find's answer kept in `memo`.
  static void Play(engine::SkeletonAnimation& skeleton, const std::string& name, Memo& memo,
                   int repeat = -1, float timeScale = 1);
  // Every pose name the table gives (each one once).
  static std::vector<std::string_view> PoseNames();
};
