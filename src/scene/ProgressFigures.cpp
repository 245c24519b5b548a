/*
 * Takes a snapshot of the progression from the Stats record, the house banks and the active scene,
 * leaving zeros for any component that is absent.
 */
#include "scene/ProgressFigures.h"

#include "economy/HouseMoney.h"
#include "engine/Scene.h"
#include "rewards/offlineController.h"
#include "state/Stats.h"

namespace scene {

ProgressFigures ReadProgressFigures() {
  ProgressFigures p;
  const Stats& s = Stats::getInstanse();
  // Level 1 counts as nothing bought, so levels 3, 1 and 2 add 2 + 0 + 1 = 3.
  for (const Stats::Floor& f : s.stages)
    p.upgrades += (f.UpgradeLvl - 1) + (f.TipsLvl - 1) + (f.CapacityLvl - 1);
  p.upgrades += (s.spaEntryFeeLvl - 1) + (s.spaTipsLvl - 1);
  if (HouseMoney* banks = HouseMoney::Instance()) {
    p.bank0 = banks->Bank(0);
    p.bank1 = banks->Bank(1);
  }
  engine::Scene* scene = engine::Scene::Active();
  if (auto* offline = scene ? scene->FindObjectOfType<offlineController>() : nullptr)
    if (offline->offered()) p.offline = offline->reward;
  return p;
}

}  // namespace scene
