#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Scene;

// A pointer event from the window or a test, in window pixels (y down).
struct PointerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Down;
  Vector2 windowPos;
  int pointerId = 0;
};

enum class Key { Back, DeveloperOpen };  // Back: Esc or the phone's back button; DeveloperOpen: F1

// Turns pointer events into presses, releases, clicks, drags and world taps, and delivers them in
// the scene's input step (Dispatch), in the order they were queued.
//
// UI first. A press hits the topmost UI graphic under it that takes taps (a raycast target, active
// and enabled, with some area, not under a fade group that lets taps pass): screen canvases before
// world canvases, higher sorting order first, and within a canvas later siblings and children on
// top of earlier ones, as they are drawn (world canvases placed as the draw list places them and
// beneath a collider drawn above them; a scroll view's content only where its viewport shows it).
// From that graphic the press goes up the hierarchy to the first object that handles presses (a
// Selectable or a PointerEventRelay): its widgets look pressed and its relay hears the press. The
// release goes back to that same object. A click happens when the finger comes up over the same
// clickable object (Button, Toggle, InputField or PointerEventRelay) it went down on, unless a
// scroll view took the drag meanwhile. A UI graphic without any handler still swallows the tap:
// nothing behind it hears it.
//
// Then the world. A tap that no UI took goes, on release, to the enabled 2D tap collider with the
// highest draw order under it (SortKey; among equals the one created last, as it is drawn last);
// every component of that object gets OnTap. A press on the world, or on an element of a world
// canvas that drags nothing of its own (a button, a label, an overlay over part of the world),
// that moves more than kDragThreshold screen canvas units is a drag, never a tap or a click:
// vertically it scrolls the main camera within the bounds set by SetCameraScrollBounds (none by
// default: the camera stays). Presses on screen canvases never scroll the world.
//
// Back (Esc, the phone's back button) runs the Back key listeners, then clicks the close button of
// the topmost open panel: the topmost visible Button on a screen canvas whose object's name
// contains "Close". A close button that is visible but not interactable (a spin in progress)
// swallows the key.
//
// Window pixels map onto the canvas with the canvas' 9:16 letterbox (Canvas::Fit); presses on the
// bars are ignored. The canvas covers exactly what the main camera shows. A screen canvas with a
// reference resolution of its own (9:16, drawn over the same area) is hit in its own units.
class InputSystem {
 public:
  // How far (canvas units) a finger may move before its press becomes a drag.
  static constexpr float kDragThreshold = 10;

  // Registers itself as the scene's InputSystem service (scene.Service<InputSystem>()); it must
  // not outlive the scene.
  explicit InputSystem(Scene& scene);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The window's size in pixels (the canvas is fitted into it at 9:16, letterboxed).
  void SetWindowSize(int width, int height);
  Vector2 windowSize() const;
  void Queue(const PointerEvent& event);
  void QueueKey(Key key);
  // Listeners for keys (the developer shortcut, for one).
  int AddKeyListener(Key key, std::function<void()> fn);
  void RemoveKeyListener(int id);
  // Listeners for the primary pointer's presses and releases, before any routing, with the point in
  // window pixels measured from the bottom left (the SDK's hidden debug gesture listens here).
  int AddPointerListener(std::function<void(bool pressed, Vector2 screenPoint)> fn);
  void RemovePointerListener(int id);
  // The scene's input step: delivers everything queued since the last one.
  void Dispatch();

  // For tests and bots: a whole tap (down and up) at a window pixel, a canvas point (reference
  // units, y up) or a world point. A world point in the camera's view goes through the UI like a
  // finger would (an open panel takes it); one outside the view reaches the world directly, as if
  // the player had scrolled there.
  void TapWindow(Vector2 windowPos);
  void TapCanvas(Vector2 canvasPos);
  void TapWorld(Vector2 worldPos);
  // The screen-canvas graphic a press at this canvas point would land on (the one that swallows
  // it), or null when the press would reach the world canvases and the world: what a player
  // looks at before tapping something of the world there.
  GameObject* ScreenUiAt(Vector2 canvasPos) const;
  // For bots: whether a tap at this world point would be taken by the interface (a panel, a
  // button over the world) instead of reaching the world, as things stand now.
  bool UiTakesWorldTap(Vector2 worldPos) const;

  // The range of the main camera's y that dragging the world may scroll through. min above max is
  // refused with a logged line.
  void SetCameraScrollBounds(float minY, float maxY);
  void ClearCameraScrollBounds();
  std::optional<std::pair<float, float>> cameraScrollBounds() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
