#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "sound/SoundId.h"

namespace scene {

// The spa's background sound: every floor kind has its ambience (floors.json's "ambience":
// lapping water, steam, mud, a shower, or the calm of the quiet rooms), and each ambience is as
// loud as the open floors of its kind fill the camera's view, up to one floor's worth. It follows
// the camera every frame (LateUpdate, after the player's drag), and tells the sound output only
// when a level has moved noticeably; the output glides between levels. Silent while the sound is
// not audible (GameSound::Audible), and it fades its loops out when it ends.
class SpaAmbience : public engine::Component {
 public:
  // Below this change a new level is not worth a command.
  static constexpr float kStep = 0.02f;

  struct Floor {
    engine::Ref<engine::GameObject> root;  // the floor's object; its position is its centre
    int stage = 0;
    sound::SoundId ambience = sound::SoundId::AmbienceCalm;
    engine::Vector2 size;  // world units
  };
  std::vector<Floor> floors;

  void LateUpdate() override;
  void OnDestroy() override;

  // The level (0 .. 1) each ambience would have now.
  std::array<float, sound::kSoundCount> Levels() const;

 private:
  std::array<float, sound::kSoundCount> sent_{};
};

// The ambience of a floors.json name ("water", "steam", "mud", "shower", "calm"); calm for an
// unknown one.
sound::SoundId AmbienceNamed(std::string_view name);

}  // namespace scene
