/*
 * Forwards the panels' requests to the engine widgets they pass in, doing nothing for a null one.
 * Show, Hide, StopAnim and the short PlayAnim all end in the three-argument PlayAnim, while the
 * toggles go through NameToggle. No state is kept here: whether a panel is shown is known only to
 * its animator.
 */
#include "ui/GenericUI.h"

#include <utility>

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Text.h"

void GenericUI::Show(engine::Animator* animator) { PlayAnim(animator, kShow, true); }

void GenericUI::Hide(engine::Animator* animator) { PlayAnim(animator, kShow, false); }

void GenericUI::ShowToggle(engine::Animator* animator) { NameToggle(animator, kShow); }

void GenericUI::PlayAnim(engine::Animator* animator, std::string_view name) {
  PlayAnim(animator, name, true);
}

void GenericUI::PlayAnim(engine::Animator* animator, std::string_view name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void GenericUI::StopAnim(engine::Animator* animator, std::string_view name) {
  PlayAnim(animator, name, false);
}

void GenericUI::NameToggle(engine::Animator* animator, std::string_view name) {
  // The new value is the inverse of what the animator holds now, so two calls in a row restore the
  // first value.
  if (animator) animator->SetBool(name, !animator->GetBool(name));
}

void GenericUI::TriggerAnim(engine::Animator* animator, std::string_view name) {
  if (animator) animator->SetTrigger(name);
}

void GenericUI::ChangeText(engine::Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

void GenericUI::UpdateFillAmount(engine::Image* fill, float procent) {
  if (fill) fill->SetFillAmount(procent);
}

void GenericUI::SetSprite(engine::Image* image, std::string sprite) {
  if (image) image->SetSprite(std::move(sprite));
}
