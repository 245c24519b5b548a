#pragma once

#include <string>
#include <string_view>

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

// Stateless helpers the panels use to switch animations and fill texts, bars and pictures. A null
// widget is ignored.
class GenericUI {
 public:
  static constexpr std::string_view kShow = "IsShow";

  // The catalogue panels' bool "IsShow": true, false, inverted.
  static void Show(engine::Animator* animator);
  static void Hide(engine::Animator* animator);
  static void ShowToggle(engine::Animator* animator);
  // Any bool: set true, set to value, set false, inverted; and a trigger.
  static void PlayAnim(engine::Animator* animator, std::string_view name);
  static void PlayAnim(engine::Animator* animator, std::string_view name, bool value);
  static void StopAnim(engine::Animator* animator, std::string_view name);
  static void NameToggle(engine::Animator* animator, std::string_view name);
  static void TriggerAnim(engine::Animator* animator, std::string_view name);

  static void ChangeText(engine::Text* text, std::string value);
  // procent: 0 to 1.
  static void UpdateFillAmount(engine::Image* fill, float procent);
  static void SetSprite(engine::Image* image, std::string sprite);
};
