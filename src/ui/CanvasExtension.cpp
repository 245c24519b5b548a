/*
 * Computes the largest size that keeps a picture's proportions within its parent's rectangle, and
 * applies it. The public sizing calls look up the picture's texture size and pass it to FitTo with
 * the axis that bounds it; FitTo gathers the rectangles, leaves the arithmetic to Fit and sets the
 * result.
 */
#include "ui/CanvasExtension.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace {

enum class Axis { Both, Height, Width };

const engine::SpriteSizes* Sizes(const engine::Component& c) {
  return c.scene().Service<engine::SpriteSizes>();
}

std::optional<engine::Vector2> Known(const engine::SpriteSizes* sizes, const std::string& id) {
  if (!sizes) return std::nullopt;
  auto it = sizes->find(id);
  if (it == sizes->end()) return std::nullopt;
  return it->second;
}

engine::Vector2 FitTo(engine::Graphic& picture, std::optional<engine::Vector2> texture, Axis axis,
                      float padding) {
  engine::RectTransform* rt = picture.rectTransform();
  if (!rt) return {};
  engine::Vector2 current = rt->size();
  engine::GameObject* parent = picture.gameObject().parent();
  engine::RectTransform* parentRect = parent ? parent->rectTransform() : nullptr;
  if (!parentRect) return current;
  engine::Vector2 box = parentRect->size();
  // An empty side means unbounded. Axis drops at most one of the two, so Fit gets at least one
  // limit from here.
  std::optional<float> w = axis == Axis::Height ? std::nullopt : std::optional<float>(box.x);
  std::optional<float> h = axis == Axis::Width ? std::nullopt : std::optional<float>(box.y);
  engine::Vector2 size =
      CanvasExtension::Fit(texture.value_or(current), w, h, rt->localRotationZ(), padding);
  rt->SetSize(size);
  return size;
}

std::optional<engine::Vector2> TextureOf(const engine::RawImage& image) {
  const engine::SpriteSizes* sizes = Sizes(image);
  return sizes ? image.TextureSize(*sizes) : std::nullopt;
}

}  // namespace

engine::Vector2 CanvasExtension::Fit(engine::Vector2 texture, std::optional<float> boxWidth,
                                     std::optional<float> boxHeight, float rotationZ,
                                     float padding) {
  // Written as a negated test so that a NaN side is turned away along with zero and negative ones,
  // before the division below.
  if (!(texture.x > 0 && texture.y > 0)) return texture;
  long degrees = std::lround(rotationZ);
  // The remainder of a negative angle is negative in C++, so 180 is added before the second one:
  // -90 gives 90, and so does 270. The sides swap because a quarter-turned picture's width runs
  // along the box's height.
  if (((degrees % 180) + 180) % 180 == 90) std::swap(boxWidth, boxHeight);
  float p = 1 - padding;
  float aspect = texture.x / texture.y;
  float w = 0, h = 0;
  if (boxHeight) {
    h = p * *boxHeight;
    w = aspect * h;
    // Height is tried first and width corrects it. A 200x100 texture in a 100x100 box with padding
    // 0.1 starts as 180x90, is too wide for 90, and ends as 90x45.
    if (boxWidth && w > p * *boxWidth) {
      w = p * *boxWidth;
      h = w / aspect;
    }
  } else if (boxWidth) {
    w = p * *boxWidth;
    h = w / aspect;
  }
  return {w, h};
}

engine::Vector2 CanvasExtension::SizeToParent(engine::Image& image, float padding) {
  return FitTo(image, Known(Sizes(image), image.sprite), Axis::Both, padding);
}

engine::Vector2 CanvasExtension::SizeToParentHeight(engine::Image& image, float padding) {
  return FitTo(image, Known(Sizes(image), image.sprite), Axis::Height, padding);
}

engine::Vector2 CanvasExtension::SizeToParentWidth(engine::Image& image, float padding) {
  return FitTo(image, Known(Sizes(image), image.sprite), Axis::Width, padding);
}

engine::Vector2 CanvasExtension::SizeToParent(engine::RawImage& image, float padding) {
  return FitTo(image, TextureOf(image), Axis::Both, padding);
}

engine::Vector2 CanvasExtension::SizeToParentHeight(engine::RawImage& image, float padding) {
  return FitTo(image, TextureOf(image), Axis::Height, padding);
}
