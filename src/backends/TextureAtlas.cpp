/*
 * Packs small ARGB pictures into shared SDL textures and gives the others a texture each. Store is
 * the way in for both kinds: it asks Fits, lets Add find room through Place and TakeFree, and when
 * Add returns nothing it empties the atlas with Reset and tries once more. Release is the way
 * back: it puts page space on the page's free list or destroys the picture's own texture. The
 * generation counter ties the two together, since a slot handed out before a Reset no longer
 * matches it and its space may already hold another picture.
 */
#include "backends/TextureAtlas.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

namespace platform {
namespace {

constexpr int kPadding = 1;
// Bigger pictures (floor backgrounds, panels) get textures of their exact size (the drawer keeps
// the biggest in tiles): next to them most of a page's shelves would stay empty. Strips (bars,
// rows, title bands) up to half a page long still fit.
constexpr int kMaxItemSide = 512;
constexpr int kMaxItemPixels = 128 * 1024;

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int pageSize, int maxPages)
    : renderer_(renderer), pageSize_(pageSize), maxPages_(maxPages) {}

TextureAtlas::~TextureAtlas() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

bool TextureAtlas::Fits(int width, int height) const {
  // Both sides are bounded before they are multiplied, so the product cannot overflow. With
  // 1024-pixel pages, 512 x 256 is exactly the 131072 pixels allowed and fits, while 512 x 257
  // does not.
  int side = std::min(kMaxItemSide, pageSize_ - 2 * kPadding);
  return width >= 1 && height >= 1 && width <= side && height <= side &&
         width * height <= kMaxItemPixels;
}

bool TextureAtlas::TakeFree(Page& page, int w, int h, Area& at) {
  // The smallest free area that holds the picture wins, which keeps larger ones whole; an index
  // equal to the list's size means none was found.
  size_t best = page.free.size();
  int64_t bestArea = 0;
  for (size_t i = 0; i < page.free.size(); ++i) {
    const Area& f = page.free[i];
    if (f.width < w || f.height < h) continue;
    int64_t area = int64_t{f.width} * f.height;
    if (best == page.free.size() || area < bestArea) {
      best = i;
      bestArea = area;
    }
  }
  if (best == page.free.size()) return false;
  // Copied, because the erase would leave a reference into the list pointing at another area.
  Area f = page.free[best];
  page.free.erase(page.free.begin() + static_cast<ptrdiff_t>(best));
  at = {f.x, f.y, w, h};
  // What is left: beside the picture (as tall as it) and below it (the whole width).
  if (f.width - w >= 4) page.free.push_back({f.x + w, f.y, f.width - w, h});
  // A 60 x 20 picture in a 100 x 40 area leaves 40 x 20 beside it and 100 x 20 below. Strips under
  // 4 pixels are dropped, and pieces are not joined again.
  if (f.height - h >= 4) page.free.push_back({f.x, f.y + h, f.width, f.height - h});
  return true;
}

bool TextureAtlas::Place(Page& page, int w, int h, Area& at) {
  if (TakeFree(page, w, h, at)) return true;
  Shelf* best = nullptr;
  for (Shelf& shelf : page.shelves)
    if (shelf.height >= h && shelf.cursorX + w <= pageSize_ &&
        (!best || shelf.height < best->height))
      best = &shelf;
  // A much taller shelf is used only when there is no room for one of this height.
  bool roomBelow = page.nextShelfY + h <= pageSize_;
  // For h = 20 a shelf over 44 pixels tall is passed over while a new shelf still fits below.
  // Without that room the tall shelf is taken after all.
  if (!best || (best->height > 2 * h + 4 && roomBelow)) {
    if (!roomBelow) return false;
    page.shelves.push_back({page.nextShelfY, h, 0});
    page.nextShelfY += h;
    // The push may have moved the shelves, so the pointer is taken afresh.
    best = &page.shelves.back();
  }
  at = {best->cursorX, best->y, w, h};
  best->cursorX += w;
  return true;
}

std::optional<TextureAtlas::Slot> TextureAtlas::Add(const uint32_t* argb, int width, int height,
                                                    int pitch) {
  if (!Fits(width, height) || !argb) return std::nullopt;
  int w = width + 2 * kPadding, h = height + 2 * kPadding;
  Area at;
  int index = -1;
  for (size_t i = 0; i < pages_.size() && index < 0; ++i)
    if (Place(pages_[i], w, h, at)) index = static_cast<int>(i);
  if (index < 0) {
    if (static_cast<int>(pages_.size()) >= maxPages_) return std::nullopt;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, pageSize_, pageSize_);
    if (!t) return std::nullopt;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pages_.push_back({t, {}, 0, {}});
    index = static_cast<int>(pages_.size()) - 1;
    // Fits has already bounded the padded size by the page size, so an empty page has room.
    if (!Place(pages_.back(), w, h, at)) return std::nullopt;
  }
  Page& page = pages_[static_cast<size_t>(index)];
  // The picture with a transparent border, so that scaled drawing does not bleed in neighbours.
  staging_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (int row = 0; row < height; ++row)
    std::memcpy(
        staging_.data() + static_cast<size_t>(row + kPadding) * static_cast<size_t>(w) + kPadding,
        reinterpret_cast<const unsigned char*>(argb) + static_cast<ptrdiff_t>(row) * pitch,
        static_cast<size_t>(width) * 4);
  SDL_Rect r{at.x, at.y, w, h};
  // Runs before the texels change: the space may be a released picture's, and draws queued from it
  // still need the old pixels.
  if (beforeUpdate_) beforeUpdate_();
  SDL_UpdateTexture(page.texture, &r, staging_.data(), w * 4);
  if (onWritten_) onWritten_({page.texture, at.x, at.y, w, h, pageSize_, pageSize_});
  Slot slot{page.texture, at.x + kPadding, at.y + kPadding, width, height, pageSize_, pageSize_};
  slot.page = index;
  slot.areaX = at.x;
  slot.areaY = at.y;
  slot.areaWidth = w;
  slot.areaHeight = h;
  return slot;
}

void TextureAtlas::Reset() {
  // Queued draws must go out while the pages they read still exist.
  if (beforeUpdate_) beforeUpdate_();
  // Pages are kept for reuse, emptied; refilling starts from the first page again.
  if (pages_.size() > 1) {
    for (size_t i = 1; i < pages_.size(); ++i) {
      if (onDestroy_) onDestroy_(pages_[i].texture);
      SDL_DestroyTexture(pages_[i].texture);
    }
    pages_.resize(1);
  }
  for (Page& p : pages_) {
    p.shelves.clear();
    p.nextShelfY = 0;
    p.free.clear();
  }
  // Makes Valid false for every atlas picture stored so far.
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
  if (onWritten_) onWritten_({t, 0, 0, width, height, width, height});
  // The slot's page stays -1 and the generation 0; Valid accepts such a picture through own alone.
  return Picture{t, Slot{t, 0, 0, width, height, width, height}, 0};
}

void TextureAtlas::Release(Picture& picture) {
  if (picture.own) {
    if (onDestroy_) onDestroy_(picture.own);
    SDL_DestroyTexture(picture.own);
    // Must mirror the sum Store added, which used the same width and height.
    ownBytes_ -= static_cast<size_t>(picture.slot.pageWidth) *
                 static_cast<size_t>(picture.slot.pageHeight) * 4;
  } else if (picture.generation == generation_ && picture.slot.page >= 0 &&
             picture.slot.page < static_cast<int>(pages_.size())) {
    // Only slots of the current generation get here; an older one would free space that may have
    // been given out again.
    const Slot& s = picture.slot;
    pages_[static_cast<size_t>(s.page)].free.push_back(
        {s.areaX, s.areaY, s.areaWidth, s.areaHeight});
  }
  picture.own = nullptr;
  // Generations start at 1, so 0 never matches: releasing the picture again does nothing and Valid
  // reports false.
  picture.generation = 0;
}

}  // namespace platform
