#pragma once

#include "engine/Math.h"

// Where a visitor's figure goes while it is treated in a place of one kind: in a tub up to the
// chest, seated on a bench, lying on a bed, standing under a shower. The figure's box is given in
// fractions of the place's own box, so it follows the place wherever the geometry puts it and
// however large it is drawn; the figure is painted to fit that box, between the place and its
// front. One per floor kind, read from assets/scene/floors.json.
struct PlacePose {
  // The bottom centre of the figure's box: fractions of the place's box from its bottom left.
  engine::Vector2 at{0.5f, 0};
  // The figure box's height in place heights, and its width over its height (0.5 for upright
  // figures, 2 for lying ones).
  float height = 1;
  float aspect = 0.5f;
  // Where the things a visitor wears in the place (glasses, a hat, a sweat drop) sit: fractions of
  // the figure's box from its bottom left.
  engine::Vector2 head{0.5f, 0.7f};

  // The figure's box in the place's local units, for a place box of `placeSize` centred on the
  // place: its bottom centre and its size.
  engine::Vector2 Feet(engine::Vector2 placeSize) const {
    return {(at.x - 0.5f) * placeSize.x, (at.y - 0.5f) * placeSize.y};
  }
  engine::Vector2 Size(engine::Vector2 placeSize) const {
    return {height * placeSize.y * aspect, height * placeSize.y};
  }
};
