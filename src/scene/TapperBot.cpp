/*
 * Plays the game through a list of behaviours, each of which looks at the game's state and reports
 * whether it acted on this turn. Screens that cover the game are dealt with ahead of the floors.
 * Panels are answered only once their watch calls them settled, and taps go through the turn
 * object.
 */
#include "scene/TapperBot.h"

#include <optional>
#include <string_view>

#include "economy/GameController.h"
#include "economy/HouseMoney.h"
#include "economy/LocationScript.h"
#include "economy/UIManager.h"
#include "economy/Utility.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "floors/stageMan.h"
#include "rewards/offlineController.h"
#include "scene/GameWorld.h"
#include "ui/PanelBase.h"

namespace scene {

bool CloseAdScreens::Act(const BotTurn& turn) {
  // The next look is scheduled before the search, so a look that finds nothing also waits out the
  // interval. On turns in between, only the ad screen is handled.
  if (turn.now >= nextConsentLook_) {
    nextConsentLook_ = turn.now + kOverlayLookInterval;
    // A phone's first launch may ask for consent first; the player accepts.
    if (turn.TapNamed(turn.world.scene().Find("GDPR"), "GN_PlayButton")) return true;
  }
  return rewards_->CloseAdScreen(turn.now);
}

bool TakePlainRewards::Act(const BotTurn& turn) {
  GameController* gc = GameController::instance();
  // A missing controller or panel counts as closed, so the pointer is used only after the panel
  // was seen open.
  engine::Animator* levelUp = gc ? gc->levelUpPanel.Get() : nullptr;
  bool levelUpOpen = levelUp && levelUp->GetBool("isOpen");
  if (levelUp_.Settled(levelUpOpen, turn.now))
    return turn.TapNamed(&levelUp->gameObject(), "CloseButton");
  PanelBase* announcement = nullptr;
  if (engine::GameObject* o = gc ? gc->OpenStagePanel.Get() : nullptr)
    announcement = o->GetComponent<PanelBase>();
  if (announcement_.Settled(announcement && announcement->panelIsOpen, turn.now))
    return turn.TapNamed(&announcement->gameObject(), "OpenStageOkButton");
  HouseMoney* banks = HouseMoney::Instance();
  UIManager* ui = UIManager::Instance();
  if (house_.Settled(banks && banks->offerOpen(), turn.now) && ui)
    return turn.TapButton(ui->houseRewardPanel.closeButton.Get());
  if (offline_.Settled(offlineController::isOpen, turn.now) && ui)
    return turn.TapNamed(ui->offlineRewardPanel.current.Get(), "CloseButton");
  return false;
}

bool PickHouseOnMap::Act(const BotTurn& turn) {
  LocationScript* location = LocationScript::Instance();
  UIManager* ui = UIManager::Instance();
  if (!location || !ui || !map_.Settled(location->mapOpen(), turn.now)) return false;
  // Any answer other than 1 picks the first house's button.
  int house = choose_ ? choose_() : LocationScript::HouseId;
  return turn.TapButton(house == 1 ? ui->locationPanel.house2Button.Get()
                                   : ui->locationPanel.house1Button.Get());
}

// Tries each floor on screen once, starting at the cursor, and stops at the first tap that goes
// through. With three floors and the cursor at 2 the order is 2, 0, 1; a tap on floor 0 moves the
// cursor to 1. If no tap succeeds, the cursor stays.
bool ServeFloors::TapFirst(const BotTurn& turn, const Pick& pick) {
  if (Utility::isActive) return false;
  auto floors = turn.FloorsOnScreen();
  for (size_t k = 0; k < floors.size(); ++k) {
    size_t at = (cursor_ + k) % floors.size();
    std::vector<engine::Vector3> points = pick(*floors[at]);
    if (points.empty()) continue;
    if (!turn.TapWorldAny(points)) continue;  // covered wherever the view scrolls: the next one
    cursor_ = (at + 1) % floors.size();
    return true;
  }
  return false;
}

bool ServeFloors::Act(const BotTurn& turn) {
  // First pass, over all the floors: find a visitor at position 1 who is neither pressed nor
  // already has a target, on a floor that has somewhere to send them.
  bool sent = TapFirst(turn, [](stageController& sc) -> std::vector<engine::Vector3> {
    if (sc.moveTarget.empty() || sc.tipsLvl > 1 || sc.isVip) return {};
    for (auto& ref : sc.queueList) {
      stageMan* man = ref.Get();
      if (!man || man->posNum != 1 || man->isPress || man->target) continue;
      // The body, not the feet; the head when something covers the body.
      engine::Vector3 feet = man->transform().position();
      return {feet + engine::Vector3{0, 0.6f, 0}, feet + engine::Vector3{0, 1.1f, 0}};
    }
    return {};
  });
  if (sent) return true;
  // Reached only when no visitor could be sent on any floor. It picks a place with a wash still
  // running and its collider enabled; the second point, slightly higher, is an alternative for the
  // same place.
  return TapFirst(turn, [](stageController& sc) -> std::vector<engine::Vector3> {
    for (auto& ref : sc.places) {
      spaController* place = ref.Get();
      if (!place || !place->isWash || !(place->washTime > 0)) continue;
      if (!place->boxCollider2D || !place->boxCollider2D->enabled()) continue;
      engine::Vector3 at = place->transform().position();
      return {at, at + engine::Vector3{0, 0.3f, 0}};
    }
    return {};
  });
}

TapperBot::TapperBot(GameWorld& world, AdsPolicy ads) : ScriptedPlayer(world) {
  // One rewards player is shared by the behaviour that closes ads and the one that claims rewards,
  // so both work from the same state and ad policy.
  auto rewards = std::make_shared<RewardsPlayer>(world, ads);
  Add(std::make_unique<CloseAdScreens>(rewards));
  // The level-up card and the floor announcement are drawn over the reward panels: they go first.
  Add(std::make_unique<TakePlainRewards>());
  Add(std::make_unique<PickHouseOnMap>());
  Add(std::make_unique<ClaimRewards>(rewards));
  Add(std::make_unique<ServeFloors>());
}

}  // namespace scene
