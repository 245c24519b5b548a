#include "ui/PanelBase.h"

#include "economy/Utility.h"
#include "state/GameSound.h"

void PanelBase::ButtonsSetup() {
  engine::Button* button = closePanelButton.Get();
  if (!button) return;
  button->onClick.RemoveAllListeners();
  engine::Ref<PanelBase> self = this;
  button->onClick.AddListener([self] {
    if (PanelBase* p = self.Get()) p->ClosePanel();
  });
}

void PanelBase::OpenPanel(std::string_view memberName) {
  (void)memberName;
  Utility::MediumVibrate();
  GameSound::Play(sound::SoundId::PanelOpen);
  if (engine::Animator* a = panelAnimator.Get()) a->SetBool(kIsOpen, true);
  panelIsOpen = true;
}

void PanelBase::ClosePanel() {
  if (panelIsOpen) GameSound::Play(sound::SoundId::PanelClose);
  if (engine::Animator* a = panelAnimator.Get()) a->SetBool(kIsOpen, false);
  panelIsOpen = false;
}

void PanelBase::GetReward() {
  ClosePanel();
  Utility::MediumVibrate();
}

void PanelBase::GetDoubleReward() {
  Utility::MediumVibrate();
  GameSound::Play(sound::SoundId::Tap);
}
