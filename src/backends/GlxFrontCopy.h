#pragma once

#include <memory>

#include "backends/FrontCopy.h"

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

// The GLX context's copy of a sub-rectangle of the back buffer to the front, where the driver
// offers it (GLX_MESA_copy_sub_buffer). Null where it does not, or where there is no GLX context
// behind the renderer: another video driver than X11, EGL, a renderer that is not SDL's OpenGL
// one. With `vsync` asked it is used only on a software rasteriser: a copy does not wait for the
// display's refresh, which a GPU's swap does cheaply and without tearing. Call right after
// SDL_CreateRenderer, while the renderer's context is current; `window` and `renderer` must
// outlive the result.
std::unique_ptr<FrontCopy> CreateGlxFrontCopy(SDL_Window* window, SDL_Renderer* renderer,
                                              bool vsync);

}  // namespace platform
