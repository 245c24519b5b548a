/*
 * Keeps the animator's bool and panelIsOpen in step as the panel opens and closes, with sound and
 * vibration alongside. GetReward closes through ClosePanel; GetDoubleReward gives feedback only.
 */
#include "ui/PanelBase.h"

#include "state/GameSound.h"
#include "state/PlayerFeedback.h"

void PanelBase::ButtonsSetup() {
  engine::Button* button = closePanelButton.Get();
  if (!button) return;
  // Without this a repeated setup would stack listeners.
  button->onClick.RemoveAllListeners();
  // The listener holds a reference it checks at each click, so a click after the panel is gone
  // does nothing.
  engine::Ref<PanelBase> self = this;
  button->onClick.AddListener([self] {
    if (PanelBase* p = self.Get()) p->ClosePanel();
  });
}

void PanelBase::OpenPanel(std::string_view memberName) {
  (void)memberName;
  feedback::MediumVibrate();
  GameSound::Play(sound::SoundId::PanelOpen);
  if (engine::Animator* a = panelAnimator.Get()) a->SetBool(kIsOpen, true);
  panelIsOpen = true;
}

void PanelBase::ClosePanel() {
  // Must read the flag before it is cleared below: closing a closed panel stays silent.
  if (panelIsOpen) GameSound::Play(sound::SoundId::PanelClose);
  if (engine::Animator* a = panelAnimator.Get()) a->SetBool(kIsOpen, false);
  panelIsOpen = false;
}

void PanelBase::GetReward() {
  ClosePanel();
  feedback::MediumVibrate();
}

void PanelBase::GetDoubleReward() {
  feedback::MediumVibrate();
  GameSound::Play(sound::SoundId::Tap);
}
