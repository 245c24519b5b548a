#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;

// The orthographic view of the world: centred on its object's position (rotation is ignored),
// orthographicSize world units from the centre to the top edge, as wide as the aspect makes it.
// Viewport points run 0..1 from the lower left corner; screen points are pixels of the game's
// screen (pixelWidth × pixelHeight, the letterboxed area), also from the lower left, y up. The z of
// a viewport or screen point is the distance in front of the camera. No per-frame hooks.
class Camera : public Component {
 public:
  static constexpr float kOrthographicSize = 6.4f;
  static constexpr float kAspect = 9.0f / 16.0f;

  float orthographicSize = kOrthographicSize;
  Color backgroundColor{0.2f, 0.25f, 0.3f, 1};

  // Width over height. A value that is not positive (or NaN) follows the pixel size.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // Sizes below 1 are refused with a logged line.
  void SetPixelSize(int width, int height);

  // The world rectangle in view.
  Rect WorldRect() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  // The first enabled camera on an active object, in creation order; null when there is none.
  static Camera* Main(const Scene& scene);

 private:
  float aspect_ = kAspect;
  int pixelWidth_ = 720, pixelHeight_ = 1280;
};

}  // namespace engine
