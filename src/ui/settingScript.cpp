#include "ui/settingScript.h"

#include "state/PrefsStore.h"
#include "state/Stats.h"

void settingScript::Start() { ShowSwitch(); }

void settingScript::Update() {
  if (engine::Animator* a = vibroButtonAnim.Get()) a->SetBool("isOpen", isOpen);
}

void settingScript::ChangeVibro() {
  Stats& stats = Stats::getInstanse();
  stats.vibrate = stats.vibrate == 1 ? 0 : 1;
  ShowSwitch();
  PrefsStore::SetInt("vibrate", stats.vibrate);
  PrefsStore::Save();
  isOpen = !isOpen;
}

void settingScript::ShowSwitch() {
  if (engine::Image* img = vibroImg.Get())
    img->SetSprite(Stats::getInstanse().vibrate == 1 ? vibroOn : vibroOff);
}
