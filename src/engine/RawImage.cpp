/*
 * Looks a texture's pixel size up in a table and sizes the widget's rectangle from it.
 */
#include "engine/RawImage.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine {

std::optional<Vector2> RawImage::TextureSize(const SpriteSizes& sizes) const {
  auto it = sizes.find(texture);
  if (texture.empty() || it == sizes.end()) return std::nullopt;
  return it->second;
}

bool RawImage::SetNativeSize(const SpriteSizes& sizes) {
  auto size = TextureSize(sizes);
  if (!size) {
    Log::Warning("RawImage '" + name() + "': no native size for texture '" + texture + "'");
    return false;
  }
  // A negative uvRect extent still gives a positive size: 256 pixels at -0.5 give 128. Without a
  // rectangle nothing is sized, yet the result is true.
  if (RectTransform* rt = rectTransform())
    rt->SetSize({size->x * std::fabs(uvRect.width), size->y * std::fabs(uvRect.height)});
  return true;
}

}  // namespace engine
