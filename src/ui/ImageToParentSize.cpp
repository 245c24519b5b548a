/*
 * Tries both fits of the picture and leaves the wider one in place.
 */
#include "ui/ImageToParentSize.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "ui/CanvasExtension.h"

void ImageToParentSize::SizeToParent() {
  auto* image = gameObject().GetComponent<engine::Image>();
  if (!image) {
    engine::Log::Warning("ImageToParentSize on '" + name() + "' needs an Image on its object");
    return;
  }
  // Each call also resizes the picture, so the width fit, run last, stands unless the height fit
  // was wider: with 200 against 100 the height fit is applied again.
  float heightFitWidth = CanvasExtension::SizeToParentHeight(*image).x;
  float widthFitWidth = CanvasExtension::SizeToParentWidth(*image).x;
  if (heightFitWidth > widthFitWidth) CanvasExtension::SizeToParentHeight(*image);
}
