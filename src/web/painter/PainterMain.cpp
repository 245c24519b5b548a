// The painter worker's program (site/thermae-painter.js, run by src/web/page/painter.js): paints
// the art kit's big pictures away from the page's thread for web::CanvasRenderer, converted for
// the canvas as the page's own painting converts them (web::CanvasPixels), so a picture is the
// same wherever it was painted. Each call hands back its pixels in a buffer the caller frees.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <emscripten.h>

#include "art/ArtKit.h"
#include "web/CanvasPixels.h"

namespace {

// `info`: the painted width and height, then the opaque core (x0, y0, x1, y1); null when the art
// kit paints nothing at that size.
uint8_t* Hand(const art::Pixels& pixels, uint32_t tint, int* info) {
  if (pixels.width < 1 || pixels.height < 1 ||
      pixels.argb.size() != static_cast<size_t>(pixels.width) * pixels.height)
    return nullptr;
  auto* out = static_cast<uint8_t*>(std::malloc(pixels.argb.size() * 4));
  if (!out) return nullptr;
  web::CanvasPixels::Convert(pixels.argb.data(), pixels.width, pixels.height, tint, out);
  web::PixelRect core =
      web::CanvasPixels::OpaqueCore(pixels.argb.data(), pixels.width, pixels.height);
  const int values[6] = {pixels.width, pixels.height, core.x0, core.y0, core.x1, core.y1};
  std::memcpy(info, values, sizeof values);
  return out;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE uint8_t* thermae_paint_sprite(const char* id, int width, int height,
                                                   uint32_t tint, int* info) {
  return Hand(art::PaintSprite(id, width, height), tint, info);
}

EMSCRIPTEN_KEEPALIVE uint8_t* thermae_paint_figure(int kind, int skin, int family, float phase,
                                                   int floor, int width, int height, uint32_t tint,
                                                   int* info) {
  art::Figure figure;
  figure.kind = static_cast<art::Figure::Kind>(kind);
  figure.skin = skin;
  figure.family = static_cast<art::ClipFamily>(family);
  figure.phase = phase;
  figure.floor = floor;
  return Hand(art::PaintFigure(figure, width, height), tint, info);
}

}  // extern "C"

int main() { return 0; }
