#pragma once

#include "art/ArtKit.h"
#include "art/Rgba.h"

namespace art::figure {

enum class Hair { Short, Bun, Long, Curly, Spiky, Bald, Ponytail };
enum class Wrap { Chest, Waist };

// What a figure looks like in every pose: skin, hair and its style, and the towel (how it is
// wrapped) or the uniform. Picked from fixed rows by kind and skin index, so a figure always
// looks the same.
struct Look {
  Rgba skin;
  Rgba hair;
  Hair style = Hair::Short;
  Rgba cloth;  // the towel, or the uniform
  Wrap wrap = Wrap::Chest;
  bool star = false;
  bool uniform = false;
};

// The look of `f`; skin indices outside a kind's range wrap around.
Look LookFor(const Figure& f);

}  // namespace art::figure
