#pragma once

#include <cstdint>

// The page's side of the web front-end (src/web/page/library_thermae.js), called from C++. Images
// are the page's offscreen canvases, named by ids the caller picks. Transforms are the canvas's
// (a, b, c, d, e, f) and map the unit square onto a command's box. Main thread only.
extern "C" {
// The canvas's backing store in device pixels and the device pixel ratio.
void thermae_page_canvas_size(int* width, int* height, double* pixelRatio);
void thermae_canvas_begin(uint32_t barRgba, float x, float y, float w, float h, uint32_t bgRgba);
void thermae_canvas_end();
void thermae_canvas_clip(float x, float y, float w, float h);  // w < 0: no clip
// Straight-alpha RGBA rows, top to bottom.
void thermae_image_create(int id, int width, int height, const uint8_t* rgba);
// A run of glyphs in white: each code point drawn at its pen position on the baseline.
void thermae_text_image_create(int id, int width, int height, int ascent, int style, int pixelSize,
                               const char* utf8, const int* pens, int count, uint32_t rgb);
void thermae_image_delete(int id);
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
