/*
 * Builds the clip names of a figure kind from one naming pattern and picks among them by floor and
 * skin. Visitor and Star each fill their lists on the first call and then patch the one name that
 * breaks the pattern. The pickers read the floor's FloorTraits to choose a list, and Pick turns
 * the skin index into a name. Results are references into the shared lists or to kNoClip, so
 * callers may hold them without copying.
 */
#include "floors/FigureClips.h"

#include "floors/FloorTraits.h"

namespace {

// Skin numbers in the names start at 1 while the list starts at 0: Family("star", 8, "_get_in")
// runs from "1_star_get_in" at index 0 to "8_star_get_in" at index 7.
std::vector<std::string> Family(std::string_view who, int skins, std::string_view ending) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(skins));
  for (int k = 0; k < skins; ++k)
    names.push_back(std::to_string(k + 1) + "_" + std::string(who) + std::string(ending));
  return names;
}

// The pickers return references, so the empty answer needs an object that outlives the call.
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
    // Index 17 is skin 18, which the pattern would have named "18_visitor_get_out_fast_2".
    c.getOutChest[17] = "15_visitor_get_out_fast_2";
    return c;
  }();
  return clips;
}

const FigureClips& FigureClips::Star() {
  static const FigureClips clips = [] {
    FigureClips c("star", 8);
    // Index 3 is skin 4; the pattern gives "4_star_get_in_fast_2", without the second ending.
    c.getInChest[3] = "4_star_get_in_fast_2_fast_2";
    return c;
  }();
  return clips;
}

namespace {

// The sign is tested before the cast, as a negative index would turn into a huge size_t.
const std::string& Pick(const std::vector<std::string>& names, int charNum) {
  if (charNum < 0 || charNum >= static_cast<int>(names.size())) return kNoClip;
  return names[static_cast<size_t>(charNum)];
}

}  // namespace

const std::string& FigureClips::GetInAnim(int stage, int charNum) const {
  switch (FloorTraits::Of(stage).climb) {
    case FloorTraits::Climb::Tub:
      return Pick(climpAnim, charNum);
    case FloorTraits::Climb::Quick:
      return Pick(getInMud, charNum);
    case FloorTraits::Climb::Chest:
      return Pick(getInChest, charNum);
    case FloorTraits::Climb::None:
      break;
  }
  return Pick(walkToAnims, charNum);
}

const std::string& FigureClips::GetOutAnim(int stage, int charNum) const {
  switch (FloorTraits::Of(stage).climb) {
    case FloorTraits::Climb::Tub:
      return Pick(getOut, charNum);
    case FloorTraits::Climb::Quick:
      return Pick(getOutMud, charNum);
    case FloorTraits::Climb::Chest:
      return Pick(getOutChest, charNum);
    case FloorTraits::Climb::None:
      break;
  }
  return Pick(walkToAnims, charNum);
}

const std::string& FigureClips::ActionAnim(int stage, int charNum) const {
  switch (FloorTraits::Of(stage).treatment) {
    case FloorTraits::Treatment::Swim:
      return Pick(washAnims, charNum);
    case FloorTraits::Treatment::Sit:
      return Pick(spaSitAnim, charNum);
    case FloorTraits::Treatment::MudBath:
      return Pick(mudAnim, charNum);
    case FloorTraits::Treatment::Mask:
      return Pick(spaMaskAnim, charNum);
    case FloorTraits::Treatment::Sleep:
      return Pick(sleepAnim, charNum);
    case FloorTraits::Treatment::Yoga:
      return Pick(yogaAnim, charNum);
    case FloorTraits::Treatment::Shower:
      return Pick(showerAnim, charNum);
    case FloorTraits::Treatment::None:
      break;
  }
  return kNoClip;
}

// Half the floor's wait when boosted: a climbWait of 3 seconds becomes 1.5.
float FigureClips::ClimbWait(int stage, bool boosted) {
  float wait = FloorTraits::Of(stage).climbWait;
  return boosted ? wait * 0.5f : wait;
}

float FigureClips::GetOutWait(int stage, bool boosted) {
  float wait = FloorTraits::Of(stage).getOutWait;
  return boosted ? wait * 0.5f : wait;
}
