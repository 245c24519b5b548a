/*
 * Paints draw lists into a surface in memory and hands the result out as a pixel array or a PNG
 * file. Create builds the surface, the SDL renderer on it and then the drawer, each needing the
 * one before. Draw finishes its work in the surface itself, so ReadPixels and SavePng read from
 * there and never ask the renderer.
 */
#include "backends/SoftwareRenderer.h"

#include <cstring>

#include <SDL.h>

#include "backends/PngFile.h"
#include "backends/SdlDrawer.h"

namespace platform {

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height,
                                                           const RenderOptions& options,
                                                           std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<SoftwareRenderer> {
    if (error) *error = why;
    return nullptr;
  };
  // The largest frame, 16384 x 16384 at 4 bytes a pixel, takes 1 GiB, whose byte count still fits
  // a signed 32-bit int.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    return fail("a frame of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is outside 1x1..16384x16384");
  // From here a failed step destroys `r`, and the destructor skips whatever is still null.
  std::unique_ptr<SoftwareRenderer> r(new SoftwareRenderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) return fail(std::string("no surface for the frame: ") + SDL_GetError());
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) return fail(std::string("no software renderer: ") + SDL_GetError());
  r->drawer_ = std::make_unique<SdlDrawer>(r->renderer_, options);
  return r;
}

std::unique_ptr<ImageRenderer> CreateSoftwareRenderer(int width, int height,
                                                      const RenderOptions& options,
                                                      std::string* error) {
  return SoftwareRenderer::Create(width, height, options, error);
}

SoftwareRenderer::~SoftwareRenderer() {
  drawer_.reset();  // its textures belong to the renderer
  // The renderer draws into the surface, so it goes before the surface is freed.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

Renderer::Size SoftwareRenderer::OutputSize() const { return {surface_->w, surface_->h}; }

void SoftwareRenderer::Draw(const engine::DrawList& list) {
  drawer_->Draw(list);
  // SDL may queue draw commands; without the flush the surface could still lack some of them when
  // it is read.
  SDL_RenderFlush(renderer_);
}

Renderer::Stats SoftwareRenderer::stats() const { return drawer_->stats(); }

art::Pixels SoftwareRenderer::ReadPixels() const {
  art::Pixels p;
  p.width = surface_->w;
  p.height = surface_->h;
  p.argb.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  SDL_LockSurface(surface_);
  // Copied row by row because the surface's pitch may exceed width * 4, while the result is
  // packed: at width 3, row 2 goes to element 6 but comes from byte 2 * pitch.
  for (int y = 0; y < p.height; ++y)
    std::memcpy(p.argb.data() + static_cast<size_t>(y) * static_cast<size_t>(p.width),
                static_cast<const unsigned char*>(surface_->pixels) +
                    static_cast<ptrdiff_t>(y) * surface_->pitch,
                static_cast<size_t>(p.width) * 4);
  SDL_UnlockSurface(surface_);
  return p;
}

bool SoftwareRenderer::SavePng(const std::string& path, std::string* error) const {
  SDL_LockSurface(surface_);
  // The result is held so that the surface is unlocked after a failed write too.
  bool written =
      WriteArgbPng(surface_->pixels, surface_->w, surface_->h, surface_->pitch, path, error);
  SDL_UnlockSurface(surface_);
  return written;
}

}  // namespace platform
