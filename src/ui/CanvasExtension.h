#pragma once

#include <optional>

#include "engine/Math.h"

namespace engine {
class Image;
class RawImage;
}  // namespace engine

// Sizes a picture to its parent's rectangle keeping the picture's aspect ratio, leaving the
// fraction `padding` of the box free. A picture turned by 90° (modulo 180) fits the box turned the
// same way. Each returns the picture's resulting size; without a parent rectangle nothing changes.
// The aspect comes from the scene's sprite sizes (scene.Service<engine::SpriteSizes>()); for a
// picture they do not know, the rectangle's current shape stands in.
class CanvasExtension {
 public:
  static engine::Vector2 SizeToParent(engine::Image& image, float padding = 0);
  // Fit to the parent's height only (the width is not bounded), or to its width only.
  static engine::Vector2 SizeToParentHeight(engine::Image& image, float padding = 0);
  static engine::Vector2 SizeToParentWidth(engine::Image& image, float padding = 0);
  static engine::Vector2 SizeToParent(engine::RawImage& image, float padding = 0);
  static engine::Vector2 SizeToParentHeight(engine::RawImage& image, float padding = 0);

  // The fit itself: a texture of `texture` pixels into a box whose missing side is unbounded.
  static engine::Vector2 Fit(engine::Vector2 texture, std::optional<float> boxWidth,
                             std::optional<float> boxHeight, float rotationZ, float padding);
};
