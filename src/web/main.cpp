// The browser's entry: makes the game for the page and hands it to the page's script, which
// forwards its events through the calls below and runs the animation frames.
#include <cstdlib>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/Resources.h"
#include "web/WebGame.h"

namespace {

// Hands the page its game and starts listening for the page's events.
EM_JS(void, thermae_page_start, (void* game), { Module.thermaePage.start(game); });

EM_BOOL Frame(double nowMs, void* game) {
  return static_cast<web::WebGame*>(game)->Frame(nowMs) ? EM_TRUE : EM_FALSE;
}

// The text handed to the page lives in the caller's string until the next call.
const char* Keep(std::string& slot, std::string text) {
  slot = std::move(text);
  return slot.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void thermae_web_pointer(void* game, int type, float x, float y, int id) {
  using Type = engine::PointerEvent::Type;
  static_cast<web::WebGame*>(game)->Pointer(type == 0   ? Type::Down
                                            : type == 1 ? Type::Move
                                            : type == 2 ? Type::Up
                                                        : Type::Cancel,
                                            x, y, id);
}

EMSCRIPTEN_KEEPALIVE void thermae_web_key(void* game, int key) {
  static_cast<web::WebGame*>(game)->Key(key == 1 ? engine::Key::DeveloperOpen : engine::Key::Back);
}

EMSCRIPTEN_KEEPALIVE void thermae_web_visible(void* game, int visible) {
  static_cast<web::WebGame*>(game)->SetVisible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void thermae_web_resize(void* game, int cssWidth, int cssHeight) {
  static_cast<web::WebGame*>(game)->Resize(cssWidth, cssHeight);
}

EMSCRIPTEN_KEEPALIVE void thermae_web_start_scripted_player(void* game) {
  static_cast<web::WebGame*>(game)->StartScriptedPlayer();
}

EMSCRIPTEN_KEEPALIVE void thermae_web_redraw(void* game, int repaint) {
  static_cast<web::WebGame*>(game)->Redraw(repaint != 0);
}

EMSCRIPTEN_KEEPALIVE void thermae_web_forget_pictures(void* game) {
  static_cast<web::WebGame*>(game)->ForgetPictures();
}

EMSCRIPTEN_KEEPALIVE int thermae_web_painted(void* game, int id, int width, int height, int x0,
                                             int y0, int x1, int y1) {
  return static_cast<web::WebGame*>(game)->Painted(id, width, height, x0, y0, x1, y1) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void thermae_web_painter_lost(void* game) {
  static_cast<web::WebGame*>(game)->PainterLost();
}

EMSCRIPTEN_KEEPALIVE const char* thermae_web_probe(void* game, std::string* slot) {
  return Keep(*slot, static_cast<web::WebGame*>(game)->ProbeJson());
}

EMSCRIPTEN_KEEPALIVE const char* thermae_web_queue_head(void* game, std::string* slot) {
  return Keep(*slot, static_cast<web::WebGame*>(game)->QueueHeadJson());
}

EMSCRIPTEN_KEEPALIVE std::string* thermae_web_text_slot() { return new std::string(); }

}  // extern "C"

int main() {
  engine::Resources::SetAssetsRoot("/assets");
  web::WebGame::Options options;
  // The game lives as long as the page.
  auto* game = new web::WebGame(options);
  thermae_page_start(game);
  emscripten_request_animation_frame_loop(Frame, game);
  return 0;
}
