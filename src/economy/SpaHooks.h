#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Singleton.h"

class stageController;

// What the economy and the floors ask of the parts built above them in rewards/: where the
// first-launch tutorial stands, and whether a timed bonus boosts a floor. The components of
// rewards/ derive from these and register on their first frame; until then (and in scenes built
// without them) no tutorial runs and no floor is boosted. The lower parts never include rewards/.

// The tutorial as the actions elsewhere advance it.
class TutorialSteps : public engine::Component, public engine::RegisteredSingleton<TutorialSteps> {
 public:
  bool isTutor = false;
  int step = 0;

  // The main pointing hand shown or hidden.
  virtual void ShowHand(bool show) = 0;

  // The running tutorial when it is at `atStep`, else none.
  static TutorialSteps* RunningAt(int atStep) {
    TutorialSteps* t = instance();
    return t && t->isTutor && t->step == atStep ? t : nullptr;
  }
  // Shows or hides the running tutorial's hand; nothing when there is none.
  static void ShowMainHand(bool show) {
    if (TutorialSteps* t = instance()) t->ShowHand(show);
  }

 protected:
  void RegisterSteps() { Register(*this); }
};

// The timed bonuses, asked by each floor every step.
class FloorBoosts : public engine::Component, public engine::RegisteredSingleton<FloorBoosts> {
 public:
  // True when a running boost covers the floor.
  virtual bool IsBoosted(const stageController* sc) const = 0;
  // Moves on whenever a boost starts or ends (or is read back from the save), so that a floor
  // may keep IsBoosted's answer until it does.
  uint64_t version() const { return version_; }
  void BoostsChanged() { ++version_; }

  static bool Boosts(const stageController* sc) {
    const FloorBoosts* b = instance();
    return b && b->IsBoosted(sc);
  }

 protected:
  void RegisterBoosts() { Register(*this); }

 private:
  uint64_t version_ = 0;
};
