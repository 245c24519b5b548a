#include "engine/InputSystem.h"

#include <algorithm>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

struct InputSystem::Impl {
  Scene& scene;
  int width = 720, height = 1280;
  std::vector<PointerEvent> pointers;
  std::vector<Key> keys;
  std::vector<Vector2> worldTaps;
  std::map<int, std::pair<Key, std::function<void()>>> keyListeners;
  int nextListener = 1;

  explicit Impl(Scene& s) : scene(s) {}

  void DeliverWorldTap(Vector2 world) {
    BoxCollider2D* best = nullptr;
    for (BoxCollider2D* c : scene.FindObjectsOfType<BoxCollider2D>())
      if (c->HitTest(world) && (!best || best->sortKey() < c->sortKey())) best = c;
    if (!best) return;
    // Every component of the tapped object hears the tap.
    GameObject& target = best->gameObject();
    for (size_t i = 0; i < target.components().size(); ++i) {
      Component* c = target.components()[i].get();
      if (c->isActiveAndEnabled() && !c->destroyRequested()) c->OnTap();
    }
  }
};

InputSystem::InputSystem(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
InputSystem::~InputSystem() = default;

void InputSystem::SetWindowSize(int width, int height) {
  impl_->width = width;
  impl_->height = height;
}

void InputSystem::Queue(const PointerEvent& event) { impl_->pointers.push_back(event); }

void InputSystem::QueueKey(Key key) { impl_->keys.push_back(key); }

int InputSystem::AddKeyListener(Key key, std::function<void()> fn) {
  int id = impl_->nextListener++;
  impl_->keyListeners[id] = {key, std::move(fn)};
  return id;
}

void InputSystem::RemoveKeyListener(int id) { impl_->keyListeners.erase(id); }

void InputSystem::Dispatch() {
  auto keys = std::move(impl_->keys);
  impl_->keys.clear();
  for (Key k : keys) {
    auto listeners = impl_->keyListeners;
    for (auto& [id, entry] : listeners)
      if (entry.first == k) entry.second();
  }
  auto taps = std::move(impl_->worldTaps);
  impl_->worldTaps.clear();
  for (Vector2 w : taps) impl_->DeliverWorldTap(w);
  auto pointers = std::move(impl_->pointers);
  impl_->pointers.clear();
  for (const PointerEvent& e : pointers) {
    if (e.type != PointerEvent::Type::Up) continue;
    if (Camera* cam = Camera::Main(impl_->scene)) {
      Vector3 world = cam->ScreenToWorldPoint(
          {e.windowPos.x, static_cast<float>(impl_->height) - e.windowPos.y, 0});
      impl_->DeliverWorldTap(world.xy());
    }
  }
}

void InputSystem::TapWindow(Vector2 windowPos) {
  Queue({PointerEvent::Type::Down, windowPos, 0});
  Queue({PointerEvent::Type::Up, windowPos, 0});
}

void InputSystem::TapCanvas(Vector2 canvasPos) {
  // Canvas units map onto the window at the 9:16 fit; with the default window they coincide.
  float scale = std::min(static_cast<float>(impl_->width) / 720.0f,
                         static_cast<float>(impl_->height) / 1280.0f);
  float offX = (static_cast<float>(impl_->width) - 720.0f * scale) / 2;
  float offY = (static_cast<float>(impl_->height) - 1280.0f * scale) / 2;
  TapWindow({offX + canvasPos.x * scale,
             static_cast<float>(impl_->height) - (offY + canvasPos.y * scale)});
}

void InputSystem::TapWorld(Vector2 worldPos) { impl_->worldTaps.push_back(worldPos); }

}  // namespace engine
