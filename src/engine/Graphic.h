#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

// Native pixel sizes of sprites and textures by id. Loaded with the art and owned by whoever builds
// the scene; widgets read it when asked to size themselves.
using SpriteSizes = std::map<std::string, Vector2, std::less<>>;

// The base of every drawn UI widget (Image, RawImage, Text): a colour and whether taps stop at it.
// It lives on an object made with Scene::CreateUIObject, below a Canvas, and has no per-frame
// hooks: the draw list and the input step read it after LateUpdate and at input time.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The nearest Canvas on this object or above it; null when there is none.
  Canvas* canvas() const;
  // The colour to draw with: its own, its alpha multiplied by the fade groups above it.
  Color DrawColor() const;
  // Whether a tap at this canvas point stops at this widget: active and enabled, a tap target, with
  // a rectangle of some area that holds the point, and not under a fade group that lets taps pass.
  bool Raycast(Vector2 canvasPoint) const;

  void Awake() override;
};

}  // namespace engine
