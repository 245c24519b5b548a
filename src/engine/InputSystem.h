#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Scene;

// A pointer event from the window or a test, in window pixels (y down).
struct PointerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Down;
  Vector2 windowPos;
  int pointerId = 0;
};

enum class Key { Back, DeveloperOpen };  // Back: Esc or the phone's back button; DeveloperOpen: F1

// Turns pointer events into taps, presses, releases and drags, and delivers them in the scene's
// input step: a tap goes to the topmost interactable UI element under it (respecting fade groups
// that are not interactable or do not block), otherwise to the enabled 2D tap collider with the
// highest draw order under it. A vertical drag on the world scrolls the main camera within the
// building's bounds. Back closes the topmost open panel that has a close button.
class InputSystem {
 public:
  explicit InputSystem(Scene& scene);
  ~InputSystem();

  // The window's size in pixels (the canvas is fitted into it at 9:16, letterboxed).
  void SetWindowSize(int width, int height);
  void Queue(const PointerEvent& event);
  void QueueKey(Key key);
  // Listeners for keys (the developer shortcut, for one).
  int AddKeyListener(Key key, std::function<void()> fn);
  void RemoveKeyListener(int id);
  // The scene's input step: delivers everything queued since the last one.
  void Dispatch();

  // For tests and bots: a whole tap (down and up) at a window pixel, a canvas point (reference
  // units, y up) or a world point.
  void TapWindow(Vector2 windowPos);
  void TapCanvas(Vector2 canvasPos);
  void TapWorld(Vector2 worldPos);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
