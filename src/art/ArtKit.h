#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SkeletonAnimation.h"

// The game's pictures, painted in code from one palette: every sprite id the scene uses, at any
// pixel size, and the figures of visitors, star visitors and employees in the pose of their clip.
// Pure functions of their arguments (no I/O, no SDL); the renderers cache what they paint.
namespace art {

// Straight (not premultiplied) alpha, one 0xAARRGGBB word per pixel, rows top to bottom.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
};

// Paints sprite `id` filling a width × height box. An unknown id paints a neutral rounded tile
// (and is listed by UnknownSprites, for tests). Sizes below 1 give an empty picture.
Pixels PaintSprite(std::string_view id, int width, int height);
bool HasSprite(std::string_view id);
// Every id the kit paints, for tests and the sprite sheet of the docs.
const std::vector<std::string>& SpriteIds();

struct Figure {
  enum class Kind { Visitor, Star, Employee };
  Kind kind = Kind::Visitor;
  int skin = 0;  // visitors 0-19, stars 0-7, employees 0-11
  engine::ClipFamily family = engine::ClipFamily::Idle;
  float phase = 0;  // 0..1 within the clip
  int floor = 0;    // employees wear their floor's accent colour
};
// Paints the figure standing in a width × height box (feet at the bottom centre).
Pixels PaintFigure(const Figure& figure, int width, int height);

}  // namespace art
