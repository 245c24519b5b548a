#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SortingLayers.h"

namespace engine {

// The root of a UI tree. A screen canvas is a 720 × 1280 portrait rectangle of reference pixels
// (y up, origin at the lower left) that the renderer scales to the window with the game's
// letterboxing rule; a world canvas (labels and buttons among the world's drawings) keeps the
// rectangle the scene gives it and is drawn through the camera by its transform. Canvases are drawn
// in sortingOrder, lowest first. It sizes its RectTransform when it wakes and when the reference
// resolution changes; it has no per-frame hooks.
class Canvas : public Component {
 public:
  static constexpr Vector2 kReferenceResolution{720, 1280};

  enum class RenderMode { ScreenSpace, WorldSpace };

  int sortingOrder = 0;
  // For world canvases: the world sorting layer they are drawn on.
  std::string sortingLayer{SortingLayers::kDefault};

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  Vector2 referenceResolution() const { return referenceResolution_; }
  // Non-positive sizes are refused with a logged line.
  void SetReferenceResolution(Vector2 size);

  // Where the canvas sits in a window: keep the reference aspect, scale to fit, centre; the rest
  // of the window is bars. In window pixels with y down, origin at the top left.
  struct Letterbox {
    float scale = 0;   // window pixels per canvas unit
    Vector2 offset{};  // top left corner of the canvas area
    Vector2 size{};    // size of the canvas area
  };
  static Letterbox Fit(Vector2 windowSize, Vector2 reference = kReferenceResolution);
  // A window point (pixels, y down) in canvas units (y up); none when it falls on a bar or the
  // window has no area.
  static std::optional<Vector2> WindowToCanvas(Vector2 windowPoint, Vector2 windowSize,
                                               Vector2 reference = kReferenceResolution);
  static Vector2 CanvasToWindow(Vector2 canvasPoint, Vector2 windowSize,
                                Vector2 reference = kReferenceResolution);

  void Awake() override;

 private:
  void ApplySize();

  RenderMode renderMode_ = RenderMode::ScreenSpace;
  Vector2 referenceResolution_ = kReferenceResolution;
};

}  // namespace engine
