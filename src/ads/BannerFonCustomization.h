#pragma once

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"

// Tints the banner backdrop with the SDK settings' colours when it starts: the image on the child
// "GN_Line" with colour 1, the one on "GN_Main" with colour 2.
class BannerFonCustomization : public engine::Component {
 public:
  engine::Ref<engine::Image> UpLineImage;
  engine::Ref<engine::Image> MainImage;

  void Start() override;
};
