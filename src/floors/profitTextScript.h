#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace engine {
class Scene;
}

// One floating payment label ("+20"): every frame it fades by 6 of 255 and rises 0.02 world units,
// so it is gone on its 43rd frame whatever the frame rate. Its text and outline are the label's
// Text, its picture the child "Image".
class profitTextScript : public engine::Component {
 public:
  uint8_t alpha = 255;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> outline;

  // Makes a label from `templateName` under `canvas` at the place of `at` (an element of the same
  // canvas), scaled by `scale`, reading `text`. Null when the template is missing.
  static engine::GameObject* Create(engine::Scene& scene, std::string_view templateName,
                                    engine::Canvas* canvas, const engine::RectTransform* at,
                                    engine::Vector3 scale, const std::string& text);

  void Start() override;
  void Update() override;
};
