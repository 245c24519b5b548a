#include "backends/SoftwareRenderer.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <png.h>

#include "backends/SdlDrawer.h"

namespace platform {

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height,
                                                           const RenderOptions& options,
                                                           std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<SoftwareRenderer> {
    if (error) *error = why;
    return nullptr;
  };
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    return fail("a frame of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is outside 1x1..16384x16384");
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
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

Renderer::Size SoftwareRenderer::OutputSize() const { return {surface_->w, surface_->h}; }

void SoftwareRenderer::Draw(const engine::DrawList& list) {
  drawer_->Draw(list);
  SDL_RenderFlush(renderer_);
}

Renderer::Stats SoftwareRenderer::stats() const { return drawer_->stats(); }

art::Pixels SoftwareRenderer::ReadPixels() const {
  art::Pixels p;
  p.width = surface_->w;
  p.height = surface_->h;
  p.argb.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  SDL_LockSurface(surface_);
  for (int y = 0; y < p.height; ++y)
    std::memcpy(p.argb.data() + static_cast<size_t>(y) * static_cast<size_t>(p.width),
                static_cast<const unsigned char*>(surface_->pixels) +
                    static_cast<ptrdiff_t>(y) * surface_->pitch,
                static_cast<size_t>(p.width) * 4);
  SDL_UnlockSurface(surface_);
  return p;
}

namespace {

// Writes an ARGB8888 surface as an 8-bit RGBA PNG at zlib's fastest level: a frame's PNG is for
// looking at and comparing, and the default level spends most of the shot's time for a file
// barely smaller.
bool WritePng(const SDL_Surface* surface, FILE* file, std::string& why) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    why = "out of memory";
    return false;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(surface->h));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    why = "the PNG could not be written";
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w),
               static_cast<png_uint_32>(surface->h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  // ARGB words are B, G, R, A bytes in memory here; libpng swaps them into RGBA.
  png_set_bgr(png);
  auto* pixels = static_cast<unsigned char*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y)
    rows[static_cast<size_t>(y)] = pixels + static_cast<ptrdiff_t>(y) * surface->pitch;
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool SoftwareRenderer::SavePng(const std::string& path, std::string* error) const {
  std::string temporary = path + ".part";
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write '" + path + "': " + why;
    std::remove(temporary.c_str());
    return false;
  };
  static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the PNG writer assumes little-endian ARGB");
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return fail(std::strerror(errno));
  std::string why;
  SDL_LockSurface(surface_);
  bool written = WritePng(surface_, file, why);
  SDL_UnlockSurface(surface_);
  if (std::fclose(file) != 0 && written) {
    written = false;
    why = std::strerror(errno);
  }
  if (!written) return fail(why);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail(std::strerror(errno));
  return true;
}

}  // namespace platform
