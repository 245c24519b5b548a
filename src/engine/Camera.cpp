/*
 * Maps points between world, viewport and screen space for a flat camera view. The conversions go
 * through WorldRect, or through the pixel size, so a change of position, size or aspect shows in
 * the next call; nothing is cached. The screen conversions chain the viewport ones.
 */
#include "engine/Camera.h"

#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

float Camera::aspect() const {
  // NaN also fails this test and falls through to the pixel ratio. The divisor is at least 1
  // because SetPixelSize refuses less.
  if (aspect_ > 0) return aspect_;
  return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
}

void Camera::SetPixelSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Error("Camera '" + name() + "': a screen of " + std::to_string(width) + " x " +
               std::to_string(height) + " pixels has no area");
    return;
  }
  pixelWidth_ = width;
  pixelHeight_ = height;
}

Rect Camera::WorldRect() const {
  Vector3 c = transform().position();
  // With the defaults 6.4 and 9/16 the half sizes are 6.4 and 3.6, a view of 7.2 by 12.8 units.
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Rect r = WorldRect();
  float z = world.z - transform().position().z;
  // An orthographicSize or aspect of zero would otherwise divide by zero here.
  if (r.width == 0 || r.height == 0) return {0, 0, z};
  return {(world.x - r.x) / r.width, (world.y - r.y) / r.height, z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Rect r = WorldRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height,
          transform().position().z + viewport.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth_),
          viewport.y * static_cast<float>(pixelHeight_), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return {screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_),
          screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Camera* Camera::Main(const Scene& scene) {
  return scene.FindObjectOfTypeWhere<Camera>([](const Camera& c) { return c.enabled(); });
}

}  // namespace engine
