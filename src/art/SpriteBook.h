#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "art/Painter.h"

namespace art {

// How one sprite id is painted into a picture of any size.
struct SpriteRecipe {
  std::string id;
  std::function<void(Painter&)> paint;
};

// The catalogue of sprite ids and their recipes, built once on first use and read-only after.
// The sections live in their own files: UI, icons, world and props, floors.
class SpriteBook {
 public:
  static const SpriteBook& Get();

  const SpriteRecipe* Find(std::string_view id) const;
  const std::vector<std::string>& ids() const { return ids_; }

 private:
  SpriteBook();

  std::vector<SpriteRecipe> recipes_;
  std::vector<std::string> ids_;
  std::unordered_map<std::string_view, size_t> index_;
};

void AddUiSprites(std::vector<SpriteRecipe>& book);
void AddIconSprites(std::vector<SpriteRecipe>& book);
void AddWorldSprites(std::vector<SpriteRecipe>& book);
void AddFloorSprites(std::vector<SpriteRecipe>& book);
// The neutral tile an unknown id gets.
void PaintUnknownSprite(Painter& p);

}  // namespace art
