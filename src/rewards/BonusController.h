#pragma once

#include <cstddef>
#include <vector>

#include "diag/DebugSwitch.h"
#include "economy/SpaHooks.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "rewards/LocationBonuses.h"

class stageController;

// The timed bonuses of both houses, reached through `instance` from its first frame. Every frame
// it shows the bonus panel of the house on screen (hiding the other's) and counts every bonus on:
// offers come and go while a rewarded advertisement is ready, running bonuses count down. The
// floors ask it, through FloorBoosts, whether a running boost covers them. The running bonuses are
// saved when the game is paused or quits and restored at start; while the game is closed no
// running time passes.
class BonusController : public FloorBoosts,
                        public DebugSwitch,
                        public engine::RegisteredSingleton<BonusController> {
 public:
  using engine::RegisteredSingleton<BonusController>::instance;

  std::vector<LocationBonuses> houses;                         // in house order
  std::vector<engine::Ref<stageController>> stageControllers;  // indexed by floor
  // Game seconds during which a boost or an auto-tapper ran in some house (the run's report).
  double bonusSecondsActive = 0;

  // In any house, the first boost whose floor range holds the floor runs.
  bool IsBoosted(const stageController* sc) const override;

  // An offer's button: the rewarded advertisement of its placement.
  void TakeOffer(size_t house, size_t bonus);
  // The advertisement of an offer ended.
  void OnOfferResult(size_t house, size_t bonus, bool rewarded);

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void InitBonus(size_t house, size_t bonus);
  void StartStarWave(const Bonus& b);
  void SaveAll() const;
};
