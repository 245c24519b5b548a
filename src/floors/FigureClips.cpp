#include "floors/FigureClips.h"

namespace {

std::vector<std::string> Family(std::string_view who, int skins, std::string_view ending) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(skins));
  for (int k = 0; k < skins; ++k)
    names.push_back(std::to_string(k + 1) + "_" + std::string(who) + std::string(ending));
  return names;
}

const std::string kNoClip;

}  // namespace

FigureClips::FigureClips(std::string_view who, int skins)
    : IdleAnims(Family(who, skins, "_stay_sad")),
      walkToAnims(Family(who, skins, "_gait_sad")),
      walkFromAnims(Family(who, skins, "_gait_happy")),
      washAnims(Family(who, skins, "_spa_swim")),
      spaSitAnim(Family(who, skins, "_spa_sit")),
      spaMaskAnim(Family(who, skins, "_spa_sit_mask")),
      sleepAnim(Family(who, skins, "_spa_sleep")),
      yogaAnim(Family(who, skins, "_spa_yoga")),
      showerAnim(Family(who, skins, "_spa_shower")),
      getOut(Family(who, skins, "_get_out")),
      getOutChest(Family(who, skins, "_get_out_fast_2")),
      climpAnim(Family(who, skins, "_get_in")),
      getInChest(Family(who, skins, "_get_in_fast_2")),
      getInMud(Family(who, skins, "_get_in_fast")),
      getOutMud(Family(who, skins, "_get_out_fast")),
      mudAnim(Family(who, skins, "_spa_green_bath")) {}

const FigureClips& FigureClips::Visitor() {
  static const FigureClips clips = [] {
    FigureClips c("visitor", 20);
    c.getOutChest[17] = "15_visitor_get_out_fast_2";
    return c;
  }();
  return clips;
}

const FigureClips& FigureClips::Star() {
  static const FigureClips clips = [] {
    FigureClips c("star", 8);
    c.getInChest[3] = "4_star_get_in_fast_2_fast_2";
    return c;
  }();
  return clips;
}

namespace {

const std::string& Pick(const std::vector<std::string>& names, int charNum) {
  if (charNum < 0 || charNum >= static_cast<int>(names.size())) return kNoClip;
  return names[static_cast<size_t>(charNum)];
}

}  // namespace

// How a floor's place is climbed into and out of: a tub slowly (0, 4), a bath or pool quickly
// (2, 11), a bench, table, bed or mat with the chest clips (1, 3, 5 to 10).
FigureClips::Climb FigureClips::ClimbOf(int stage) {
  switch (stage) {
    case 0:
    case 4:
      return Climb::Tub;
    case 2:
    case 11:
      return Climb::Quick;
    default:
      return stage >= 1 && stage <= 10 ? Climb::Chest : Climb::None;
  }
}

const std::string& FigureClips::GetInAnim(int stage, int charNum) const {
  switch (ClimbOf(stage)) {
    case Climb::Tub:
      return Pick(climpAnim, charNum);
    case Climb::Quick:
      return Pick(getInMud, charNum);
    case Climb::Chest:
      return Pick(getInChest, charNum);
    case Climb::None:
      break;
  }
  return Pick(walkToAnims, charNum);
}

const std::string& FigureClips::GetOutAnim(int stage, int charNum) const {
  switch (ClimbOf(stage)) {
    case Climb::Tub:
      return Pick(getOut, charNum);
    case Climb::Quick:
      return Pick(getOutMud, charNum);
    case Climb::Chest:
      return Pick(getOutChest, charNum);
    case Climb::None:
      break;
  }
  return Pick(walkToAnims, charNum);
}

const std::string& FigureClips::ActionAnim(int stage, int charNum) const {
  switch (stage) {
    case 0:
    case 4:
    case 11:
      return Pick(washAnims, charNum);
    case 1:
    case 3:
    case 8:
      return Pick(spaSitAnim, charNum);
    case 2:
      return Pick(mudAnim, charNum);
    case 5:
      return Pick(spaMaskAnim, charNum);
    case 6:
    case 10:
      return Pick(sleepAnim, charNum);
    case 7:
      return Pick(yogaAnim, charNum);
    case 9:
      return Pick(showerAnim, charNum);
    default:
      return kNoClip;
  }
}

float FigureClips::ClimbWait(int stage, bool boosted) {
  float wait = stage == 0 || stage == 4 ? 1.45f : stage == 1 ? 0.8f : 0.5f;
  return boosted ? wait * 0.5f : wait;
}

float FigureClips::GetOutWait(int stage, bool boosted) {
  float wait = stage == 0 || stage == 4 ? 1.5f : stage == 1 ? 1.0f : 0.8f;
  return boosted ? wait * 0.5f : wait;
}
