/*
 * Runs a settings drop-down whose open state lives in isOpen and whose switch values live in
 * Stats. Update copies isOpen to the animator every frame, so Setting only has to flip the flag
 * and play a sound. The two Change methods flip a value in Stats, redraw both switches from it,
 * then store and flush it.
 */
#include "ui/settingScript.h"

#include "engine/Scene.h"
#include "state/GameSound.h"
#include "state/PlayerFeedback.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"

void settingScript::Start() {
  ShowSwitch();
  if (auto* input = scene().Service<engine::InputSystem>()) {
    input_ = input;
    engine::Ref<settingScript> self(this);
    backListener_ = input->AddKeyListener(engine::Key::Back, [self] {
      if (settingScript* s = self.Get()) s->Back();
    });
  }
}

void settingScript::OnDestroy() {
  // The listener is removed only while the scene still offers the service that issued its id;
  // otherwise the kept pointer is not touched.
  if (input_ && scene().Service<engine::InputSystem>() == input_)
    input_->RemoveKeyListener(backListener_);
}

void settingScript::Back() {
  // Setting toggles, so without the isOpen test Back would open a closed drop-down.
  if (!isOpen || feedback::overlayActive) return;
  Setting();
}

void settingScript::Update() {
  if (engine::Animator* a = vibroButtonAnim.Get()) a->SetBool("isOpen", isOpen);
}

void settingScript::Setting() {
  isOpen = !isOpen;
  GameSound::Play(isOpen ? sound::SoundId::PanelOpen : sound::SoundId::PanelClose);
}

void settingScript::ChangeVibro() {
  Stats& stats = Stats::getInstanse();
  // Anything but 1 counts as off, so the first flip of a stray value gives 1.
  stats.vibrate = stats.vibrate == 1 ? 0 : 1;
  ShowSwitch();
  PrefsStore::SetInt("vibrate", stats.vibrate);
  PrefsStore::Save();
  GameSound::Play(sound::SoundId::Tap);
}

void settingScript::ChangeSound() {
  Stats& stats = Stats::getInstanse();
  stats.sound = stats.sound == 1 ? 0 : 1;
  ShowSwitch();
  PrefsStore::SetInt("sound", stats.sound);
  PrefsStore::Save();
  GameSound::SwitchChanged();
  // Switched on, a tap says so; switched off, silence says so.
  GameSound::Play(sound::SoundId::Tap);
}

void settingScript::ShowSwitch() {
  const Stats& stats = Stats::getInstanse();
  if (engine::Image* img = vibroImg.Get()) img->SetSprite(stats.vibrate == 1 ? vibroOn : vibroOff);
  if (engine::Image* img = soundImg.Get()) img->SetSprite(stats.sound == 1 ? vibroOn : vibroOff);
}
