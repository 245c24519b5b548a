/*
 * OnEnable opens the panel and raises opened_; Update then polls until the panel is closed and its
 * animator, if any, is in "Idle", and deactivates the object.
 */
#include "ui/ActivatedPanel.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "ui/PanelBase.h"

void ActivatedPanel::OnEnable() {
  if (auto* panel = gameObject().GetComponent<PanelBase>()) {
    panel->OpenPanel("ActivatedPanel");
    opened_ = true;
  }
}

void ActivatedPanel::Update() {
  auto* panel = gameObject().GetComponent<PanelBase>();
  if (!opened_ || !panel || panel->panelIsOpen) return;
  engine::Animator* animator = panel->panelAnimator.Get();
  if (animator && !animator->IsInState("Idle")) return;  // still closing
  opened_ = false;
  gameObject().SetActive(false);
}
