#include "art/SpriteBook.h"

#include "art/Motifs.h"

namespace art {

const SpriteBook& SpriteBook::Get() {
  static const SpriteBook book;
  return book;
}

SpriteBook::SpriteBook() {
  AddUiSprites(recipes_);
  AddIconSprites(recipes_);
  AddWorldSprites(recipes_);
  AddFloorSprites(recipes_);
  ids_.reserve(recipes_.size());
  for (size_t i = 0; i < recipes_.size(); ++i) {
    ids_.push_back(recipes_[i].id);
    index_.emplace(recipes_[i].id, i);
  }
}

const SpriteRecipe* SpriteBook::Find(std::string_view id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &recipes_[it->second];
}

void PaintUnknownSprite(Painter& p) {
  // Plain and quiet, so a missing id shows as a gap in the art rather than an alarm.
  float shorter = std::min(p.w(), p.h());
  float ow = motif::OutlineFor(shorter);
  RoundRect tile(0.5f, 0.5f, p.w() - 1, p.h() - 1, std::min(12.0f, shorter / 4));
  p.FillOutlined(tile, palette::kGreyLight, Darker(palette::kGreyLight, 0.25f), ow);
}

}  // namespace art
