/*
 * Writes go to memory first, then to SDL if its video is up, so reads can fall back.
 */
#include "backends/DesktopClipboard.h"

#include <SDL.h>

namespace platform {
namespace {

class DesktopClipboard final : public Clipboard {
 public:
  void SetText(std::string_view text) override {
    text_ = text;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text_.c_str());
  }
  std::string GetText() const override {
    // An empty SDL clipboard also falls through to the last text set here.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
      char* t = SDL_GetClipboardText();
      std::string out = t ? t : "";
      // SDL allocated this string; out already holds its own copy.
      SDL_free(t);
      return out;
    }
    return text_;
  }

 private:
  std::string text_;
};

}  // namespace

std::unique_ptr<Clipboard> CreateDesktopClipboard() { return std::make_unique<DesktopClipboard>(); }

}  // namespace platform
