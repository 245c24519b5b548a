#pragma once

#include <cstdint>

// The page's side of the web front-end (src/web/page/library_thermae.js), called from C++. Images
// are the page's bitmaps, named by ids the caller picks. Transforms are the canvas's
// (a, b, c, d, e, f) and map the unit square onto a command's box. Main thread only.
extern "C" {
// The canvas's backing store in device pixels and the device pixel ratio.
void thermae_page_canvas_size(int* width, int* height, double* pixelRatio);
// A frame drawn in parts: every call between begin and end is clipped (see clip); the rest of the
// canvas keeps its pixels.
void thermae_canvas_begin();
void thermae_canvas_end();
// 0 when the canvas lost its pixels (resized, its context restored) since the last frame drawn.
int thermae_canvas_kept();
// Clips the following calls to columns x0 to x1 and rows y0 to y1 (device pixels, far ends
// excluded).
void thermae_canvas_clip(int x0, int y0, int x1, int y1);
// Straight-alpha RGBA rows, top to bottom.
void thermae_image_create(int id, int width, int height, const uint8_t* rgba);
// A run of glyphs in white: each code point drawn at its pen position on the baseline.
void thermae_text_image_create(int id, int width, int height, int ascent, int style, int pixelSize,
                               const char* utf8, const int* pens, int count, uint32_t rgb);
void thermae_image_delete(int id);
// The painter worker: 1 once it is running. It paints a sprite or a figure (art::Figure's fields)
// into image `id` and hands it back through thermae_web_painted (src/web/main.cpp).
int thermae_painter_ready();
void thermae_painter_sprite(int id, const char* sprite, int width, int height, uint32_t tint);
void thermae_painter_figure(int id, int kind, int skin, int family, float phase, int floor,
                            int width, int height, uint32_t tint);
// Draws the part (sx, sy, sw, sh) of an image onto the unit square under the transform.
void thermae_draw_image(int id, float sx, float sy, float sw, float sh, const float* transform,
                        float alpha, int smooth);
// Fills the unit square under the transform.
void thermae_fill_box(const float* transform, uint32_t rgba);
// As thermae_draw_image, limited to the polygon `points` (x, y pairs in the unit square); id < 0
// fills the polygon with the colour instead.
void thermae_draw_polygon(int id, float sx, float sy, float sw, float sh, const float* transform,
                          const float* points, int count, float alpha, uint32_t rgba);
}
