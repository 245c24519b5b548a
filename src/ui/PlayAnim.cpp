/*
 * Binds a click on the object to an animator trigger, or logs a warning and binds nothing when
 * either component is missing.
 */
#include "ui/PlayAnim.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PointerEventRelay.h"

void PlayAnim::Start() {
  auto* relay = gameObject().GetComponent<engine::PointerEventRelay>();
  engine::Ref<engine::Animator> animator = gameObject().GetComponent<engine::Animator>();
  if (!relay || !animator) {
    engine::Log::Warning("PlayAnim on '" + name() +
                         "' needs a PointerEventRelay and an Animator on its object");
    return;
  }
  // The listener owns this copy, so it needs nothing from this component later, and changing
  // parameterName after Start has no effect.
  std::string trigger = parameterName;
  relay->AddEntry(engine::PointerEventRelay::EntryType::PointerClick, [animator, trigger] {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
  });
}
