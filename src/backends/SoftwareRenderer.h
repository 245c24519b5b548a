#pragma once

#include <memory>
#include <string>

#include "platform/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class SdlDrawer;

// An image of width × height in memory. Null with one line in `error` for a size outside
// 1..16384 or when the surface cannot be made.
std::unique_ptr<ImageRenderer> CreateSoftwareRenderer(int width, int height,
                                                      const RenderOptions& options,
                                                      std::string* error);

// The software back-end: an ARGB surface of a fixed size with SDL's software renderer on it. Owns
// the surface, the SDL renderer and the drawer. Needs no display and no SDL_Init of video, and
// draws the same pixels for the same list on every machine (screenshots and golden pixels).
class SoftwareRenderer final : public ImageRenderer {
 public:
  static std::unique_ptr<SoftwareRenderer> Create(int width, int height,
                                                  const RenderOptions& options, std::string* error);
  ~SoftwareRenderer() override;
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  Size OutputSize() const override;
  void Draw(const engine::DrawList& list) override;
  Stats stats() const override;
  uint32_t windowId() const override { return 0; }
  art::Pixels ReadPixels() const override;
  bool SavePng(const std::string& path, std::string* error) const override;

  static constexpr int kMaxSide = 16384;

 private:
  SoftwareRenderer() = default;

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace platform
