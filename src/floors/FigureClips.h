#pragma once

#include <string>
#include <string_view>
#include <vector>

// The clip names of one kind of figure, per skin: entry k names skin k + 1 ("3_visitor_gait_sad"),
// one list per clip family. Built once per kind and shared by every figure of that kind.
struct FigureClips {
  std::vector<std::string> IdleAnims, walkToAnims, walkFromAnims, washAnims, spaSitAnim,
      spaMaskAnim, sleepAnim, yogaAnim, showerAnim, getOut, getOutChest, climpAnim, getInChest,
      getInMud, getOutMud, mudAnim;

  // The twenty visitor skins; skin 18 gets out with skin 15's quick clip.
  static const FigureClips& Visitor();
  // The eight star skins; skin 4 climbs in with "4_star_get_in_fast_2_fast_2".
  static const FigureClips& Star();

  // The climb, get-out and treatment clip of a skin index on a floor; a floor outside 0 to 11
  // climbs and gets out with the walk-in clip and has no treatment clip.
  const std::string& GetInAnim(int stage, int charNum) const;
  const std::string& GetOutAnim(int stage, int charNum) const;
  const std::string& ActionAnim(int stage, int charNum) const;

  // The climb wait on a floor in seconds (halved on a boosted floor): the tub floors climb slowly.
  static float ClimbWait(int stage, bool boosted);
  // The get-out wait after a treatment.
  static float GetOutWait(int stage, bool boosted);

 private:
  FigureClips(std::string_view who, int skins);
};
