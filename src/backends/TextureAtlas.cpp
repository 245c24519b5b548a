#include "backends/TextureAtlas.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

namespace platform {
namespace {

constexpr int kPadding = 1;
// Bigger pictures (whole panels, backgrounds) get textures of their own: a few of them would fill
// a page and force resets. Long strips (bars, rows, title bands) still fit.
constexpr int kMaxItemSide = 1024;
constexpr int kMaxItemPixels = 256 * 1024;

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int pageSize, int maxPages)
    : renderer_(renderer), pageSize_(pageSize), maxPages_(maxPages) {}

TextureAtlas::~TextureAtlas() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

bool TextureAtlas::Fits(int width, int height) const {
  int side = std::min(kMaxItemSide, pageSize_ - 2 * kPadding);
  return width >= 1 && height >= 1 && width <= side && height <= side &&
         width * height <= kMaxItemPixels;
}

bool TextureAtlas::Place(Page& page, int w, int h, int& x, int& y) const {
  if (page.cursorX + w > pageSize_) {  // next shelf
    page.shelfY += page.shelfHeight;
    page.shelfHeight = 0;
    page.cursorX = 0;
  }
  if (page.shelfY + h > pageSize_) return false;
  x = page.cursorX;
  y = page.shelfY;
  page.cursorX += w;
  page.shelfHeight = std::max(page.shelfHeight, h);
  return true;
}

std::optional<TextureAtlas::Slot> TextureAtlas::Add(const uint32_t* argb, int width, int height,
                                                    int pitch) {
  if (!Fits(width, height) || !argb) return std::nullopt;
  int w = width + 2 * kPadding, h = height + 2 * kPadding;
  int x = 0, y = 0;
  Page* page = nullptr;
  // Only the last page takes new shelves; earlier ones are full.
  if (!pages_.empty() && Place(pages_.back(), w, h, x, y)) page = &pages_.back();
  if (!page) {
    if (static_cast<int>(pages_.size()) >= maxPages_) return std::nullopt;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, pageSize_, pageSize_);
    if (!t) return std::nullopt;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pages_.push_back({t, 0, 0, 0});
    page = &pages_.back();
    if (!Place(*page, w, h, x, y)) return std::nullopt;
  }
  // The picture with a transparent border, so that scaled drawing does not bleed in neighbours.
  staging_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (int row = 0; row < height; ++row)
    std::memcpy(
        staging_.data() + static_cast<size_t>(row + kPadding) * static_cast<size_t>(w) + kPadding,
        reinterpret_cast<const unsigned char*>(argb) + static_cast<ptrdiff_t>(row) * pitch,
        static_cast<size_t>(width) * 4);
  SDL_Rect r{x, y, w, h};
  if (beforeUpdate_) beforeUpdate_();
  SDL_UpdateTexture(page->texture, &r, staging_.data(), w * 4);
  return Slot{page->texture, x + kPadding, y + kPadding, width, height, pageSize_, pageSize_};
}

void TextureAtlas::Reset() {
  if (beforeUpdate_) beforeUpdate_();
  // Pages are kept for reuse, emptied.
  for (Page& p : pages_) p.shelfY = p.shelfHeight = p.cursorX = 0;
  // Refilling starts from the first page again.
  if (pages_.size() > 1) {
    for (size_t i = 1; i < pages_.size(); ++i) SDL_DestroyTexture(pages_[i].texture);
    pages_.resize(1);
  }
  ++generation_;
}

std::optional<TextureAtlas::Picture> TextureAtlas::Store(const uint32_t* argb, int width,
                                                         int height, int pitch) {
  if (!argb || width < 1 || height < 1) return std::nullopt;
  if (Fits(width, height)) {
    std::optional<Slot> slot = Add(argb, width, height, pitch);
    if (!slot) {
      Reset();
      slot = Add(argb, width, height, pitch);
    }
    if (slot) return Picture{nullptr, *slot, generation_};
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
  if (!t) return std::nullopt;
  SDL_UpdateTexture(t, nullptr, argb, pitch);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  ownBytes_ += static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  return Picture{t, Slot{t, 0, 0, width, height, width, height}, 0};
}

void TextureAtlas::Release(Picture& picture) {
  if (picture.own) {
    SDL_DestroyTexture(picture.own);
    ownBytes_ -= static_cast<size_t>(picture.slot.pageWidth) *
                 static_cast<size_t>(picture.slot.pageHeight) * 4;
  }
  picture.own = nullptr;
}

}  // namespace platform
