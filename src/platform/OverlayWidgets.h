#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

// Builders for the full-screen overlays drawn above the game (simulated ads, the SDK's test ad
// screens and windows): a root canvas of its own, and panels, labels and buttons in the game's UI
// look. Positions are anchor fractions of the parent, sizes reference pixels.
namespace platform::overlay {

// A root UI object with a screen canvas drawn at `sortingOrder`, kept through scene loads.
engine::GameObject& Canvas(engine::Scene& scene, std::string name, int sortingOrder);
// A full-size image of a colour (a dimming backdrop).
engine::Image& Backdrop(engine::Scene& scene, engine::GameObject& parent, std::string name,
                        engine::Color color);
engine::Image& Panel(engine::Scene& scene, engine::GameObject& parent, std::string name,
                     engine::Vector2 anchor, engine::Vector2 size, std::string sprite = "ui/panel");
engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, std::string name,
                    std::string text, int fontSize, engine::Vector2 anchor, engine::Vector2 size,
                    engine::Color color);
// A button with a sprite ("ui/button_green", ...) and a caption.
engine::Button& Button(engine::Scene& scene, engine::GameObject& parent, std::string name,
                       std::string caption, engine::Vector2 anchor, std::string sprite,
                       engine::Vector2 size = {460, 96});

}  // namespace platform::overlay
