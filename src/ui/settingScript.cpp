#include "ui/settingScript.h"

#include "state/GameSound.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"

void settingScript::Start() { ShowSwitch(); }

void settingScript::Update() {
  if (engine::Animator* a = vibroButtonAnim.Get()) a->SetBool("isOpen", isOpen);
}

void settingScript::Setting() {
  isOpen = !isOpen;
  GameSound::Play(isOpen ? sound::SoundId::PanelOpen : sound::SoundId::PanelClose);
}

void settingScript::ChangeVibro() {
  Stats& stats = Stats::getInstanse();
  stats.vibrate = stats.vibrate == 1 ? 0 : 1;
  ShowSwitch();
  PrefsStore::SetInt("vibrate", stats.vibrate);
  PrefsStore::Save();
  isOpen = !isOpen;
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
  isOpen = !isOpen;
}

void settingScript::ShowSwitch() {
  const Stats& stats = Stats::getInstanse();
  if (engine::Image* img = vibroImg.Get()) img->SetSprite(stats.vibrate == 1 ? vibroOn : vibroOff);
  if (engine::Image* img = soundImg.Get()) img->SetSprite(stats.sound == 1 ? vibroOn : vibroOff);
}
