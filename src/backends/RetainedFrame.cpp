#include "backends/RetainedFrame.h"

#include <cstddef>
#include <utility>

namespace platform {
namespace {

// Joins damaged rectangles whose bounding box adds at most `budget` pixels to what they cover:
// each rectangle is painted in a pass of its own and copied to the front in a call of its own,
// which costs more than painting a few more pixels again.
void JoinClose(std::vector<engine::PixelRect>& rects, int64_t budget) {
  while (rects.size() > 1) {
    size_t bi = 0, bj = 0;
    int64_t best = budget + 1;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const engine::PixelRect &a = rects[i], &b = rects[j];
        int64_t extra = a.Union(b).area() - a.area() - b.area() + a.Intersect(b).area();
        if (extra < best) {
          best = extra;
          bi = i;
          bj = j;
        }
      }
    if (best > budget) return;
    rects[bi] = rects[bi].Union(rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

}  // namespace

RetainedFrame::~RetainedFrame() {
  if (target_) SDL_DestroyTexture(target_);
}

bool RetainedFrame::Ready() {
  int w = 0, h = 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    // Drawn and presented straight to the window meanwhile: a kept back buffer is swapped away.
    if (front_) kept_ = false;
    return false;
  }
  if (front_) {
    if (w != width_ || h != height_) kept_ = false;
    width_ = w;
    height_ = h;
    return true;
  }
  if (target_ && w == width_ && h == height_) return true;
  if (target_) SDL_DestroyTexture(target_);
  kept_ = false;
  width_ = w;
  height_ = h;
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (target_) {
    // A texel to a pixel, replacing what is under it.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
  }
  return target_ != nullptr;
}

void RetainedFrame::UseAsTarget() { SDL_SetRenderTarget(renderer_, front_ ? nullptr : target_); }

std::vector<QuadBatch::Shape>& RetainedFrame::Begin() {
  std::swap(before_, after_);
  // What was fresh then is what the kept frame shows now.
  for (QuadBatch::Shape& s : before_) s.fresh = false;
  after_.clear();
  return after_;
}

const std::vector<engine::PixelRect>& RetainedFrame::Damage(uint64_t textures, uint64_t backdrop) {
  bool whole = textures != textures_ || !kept_ || backdrop != backdrop_;
  kept_ = true;
  backdrop_ = backdrop;
  const std::vector<engine::PixelRect>* found =
      whole ? &damage_.Whole(width_, height_) : &damage_.Compare(before_, after_, width_, height_);
  if (!whole && found->size() > 1) {
    joined_ = *found;
    JoinClose(joined_, int64_t{width_} * height_ / kJoinShare);
    found = &joined_;
  }
  const std::vector<engine::PixelRect>& rects = *found;
  damaged_ = &rects;
  int64_t area = 0;
  for (const engine::PixelRect& r : rects) area += r.area();
  damagedShare_ = width_ > 0 && height_ > 0
                      ? static_cast<double>(area) / (static_cast<double>(width_) * height_)
                      : 0;
  return rects;
}

bool RetainedFrame::Show() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (front_) {
    SDL_RenderFlush(renderer_);
    if (damaged_) front_->Copy(*damaged_, height_);
    return true;
  }
  if (target_) SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  return false;
}

}  // namespace platform
