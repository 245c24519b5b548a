/*
 * Builds the pieces of an overlay as UI objects in the scene. Canvas makes the root, and the other
 * builders take it, or a piece inside it, as the parent of a new object, which they place and give
 * its components. They return the main component by reference so the caller can go on adjusting
 * it.
 */
#include "platform/OverlayWidgets.h"

#include "art/Palette.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace platform::overlay {

engine::GameObject& Canvas(engine::Scene& scene, std::string name, int sortingOrder) {
  engine::GameObject& root = scene.CreateUIObject(std::move(name));
  root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  // Marks the root to survive a scene load; the pieces hang below it and stay with it.
  scene.DontDestroyOnLoad(root);
  return root;
}

engine::Image& Backdrop(engine::Scene& scene, engine::GameObject& parent, std::string name,
                        engine::Color color) {
  engine::GameObject& o = scene.CreateUIObject(std::move(name), &parent);
  // Fills the whole parent, so unlike the other pieces it takes neither anchor nor size.
  o.rectTransform()->Stretch();
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Image& Panel(engine::Scene& scene, engine::GameObject& parent, std::string name,
                     engine::Vector2 anchor, engine::Vector2 size, std::string sprite) {
  engine::GameObject& o = scene.CreateUIObject(std::move(name), &parent);
  o.rectTransform()->Place(anchor, size);
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  return image;
}

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, std::string name,
                    std::string text, int fontSize, engine::Vector2 anchor, engine::Vector2 size,
                    engine::Color color) {
  engine::GameObject& o = scene.CreateUIObject(std::move(name), &parent);
  o.rectTransform()->Place(anchor, size);
  auto& label = o.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.bold = true;
  label.alignment = engine::Text::Alignment::MiddleCenter;
  label.color = color;
  // Keeps the text out of pointer hits, so a press on a caption is not caught by the label lying
  // over its button.
  label.raycastTarget = false;
  return label;
}

engine::Button& Button(engine::Scene& scene, engine::GameObject& parent, std::string name,
                       std::string caption, engine::Vector2 anchor, std::string sprite,
                       engine::Vector2 size) {
  engine::GameObject& o = scene.CreateUIObject(std::move(name), &parent);
  o.rectTransform()->Place(anchor, size);
  o.AddComponent<engine::Image>().sprite = std::move(sprite);
  auto& button = o.AddComponent<engine::Button>();
  // The caption is a child centred on the button, with a margin of 10 on the left and right and 3
  // above and below: the default 460 by 96 leaves it 440 by 90.
  Label(scene, o, "Label", std::move(caption), 34, {0.5f, 0.5f}, {size.x - 20, size.y - 6},
        engine::Color::White());
  return button;
}

}  // namespace platform::overlay
