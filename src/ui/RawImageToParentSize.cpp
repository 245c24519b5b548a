/*
 * Hands the object's raw image to CanvasExtension for the fit, or logs a warning and changes
 * nothing when there is none.
 */
#include "ui/RawImageToParentSize.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "ui/CanvasExtension.h"

void RawImageToParentSize::SizeToParentHeight() {
  auto* image = gameObject().GetComponent<engine::RawImage>();
  if (!image) {
    engine::Log::Warning("RawImageToParentSize on '" + name() + "' needs a RawImage on its object");
    return;
  }
  CanvasExtension::SizeToParentHeight(*image, 0);
}
