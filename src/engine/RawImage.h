#pragma once

#include <optional>
#include <string>

#include "engine/Graphic.h"

namespace engine {

// A widget that shows a whole texture by id (or a part of it through uvRect), tinted by its colour.
// Data for the draw list; no per-frame hooks.
class RawImage : public Graphic {
 public:
  std::string texture;
  Rect uvRect{0, 0, 1, 1};  // the part of the texture shown, in texture fractions

  // The texture's pixel size from the table, or none.
  std::optional<Vector2> TextureSize(const SpriteSizes& sizes) const;
  // Sizes the rectangle to the shown part of the texture. False (a logged line, size unchanged)
  // when the table does not know the texture.
  bool SetNativeSize(const SpriteSizes& sizes);
};

}  // namespace engine
