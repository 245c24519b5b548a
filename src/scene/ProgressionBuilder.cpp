/*
 * Creates the controllers behind the floor upgrades, the spa upgrades, the offline offer and the
 * tutorial, and points their references at elements the panels already contain. BuildProgression
 * first finds the GameController, whose floor list supplies the upgrade buttons and the tutorial's
 * target points, so panels and floors have to exist by then. Taps reach the controllers through
 * small callbacks, while the controllers live on objects of their own, apart from the panels they
 * drive. The map step creates nothing and only fills in fields of the existing LocationScript.
 */
#include "scene/ProgressionBuilder.h"

#include <string>
#include <string_view>

#include "economy/GameController.h"
#include "economy/LocationScript.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "rewards/offlineController.h"
#include "rewards/tutorilController.h"
#include "scene/ElementLookup.h"
#include "state/Stats.h"
#include "upgrades/UpgradeController.h"
#include "upgrades/spaUpgradeController.h"

namespace scene {
namespace {

using engine::GameObject;

// The world point at the centre of an element of a floor's world canvas.
engine::Vector2 WorldCentre(const engine::RectTransform& rt) {
  // An element's rectangle is in its canvas's coordinates, so the centre goes through the canvas
  // found above it to become a world point. With no canvas, the transform's own position is
  // returned unconverted.
  GameObject* o = &rt.gameObject();
  engine::Canvas* canvas = o->GetComponentInParent<engine::Canvas>();
  if (!canvas) return {rt.position().x, rt.position().y};
  return engine::WorldCanvasToWorld(*canvas, rt.CanvasRect().center());
}

void BuildUpgradePanel(engine::Scene& scene, GameController& gc) {
  GameObject& o = scene.CreateObject("UpgradeController");
  auto& up = o.AddComponent<UpgradeController>();
  GameObject* panel = Panel(scene, "UpgradePanel");
  up.entryFeeValue = Element<engine::Text>(panel, "EntryFeeValue");
  up.capacityValue = Element<engine::Text>(panel, "CapacityValue");
  up.maxCapacityValue = Element<engine::Text>(panel, "MaxCapacityValue");
  up.personnelValue = Element<engine::Text>(panel, "PersonnelValue");
  up.entryFeePrice = Element<engine::Text>(panel, "EntryFeePrice");
  up.capacityPrice = Element<engine::Text>(panel, "CapacityPrice");
  // Element names are lookup keys and must match the panel table letter for letter, including
  // spellings such as this one with a single "n".
  up.personnelPrice = Element<engine::Text>(panel, "PersonelPrice");
  // The animator sits on the panel's root rather than on a named child, so it is fetched directly,
  // and a missing panel gives null instead of a dereference.
  up.stageUpgradeAnimator = panel ? panel->GetComponent<engine::Animator>() : nullptr;
  up.entryFeeUp = Element<engine::Button>(panel, "EntryFeeUpButton");
  up.capacityUp = Element<engine::Button>(panel, "CapacityUpButton");
  up.personnelUp = Element<engine::Button>(panel, "PersonnelButton");
  up.adsEntryFeeUp = Element<engine::Button>(panel, "AdsEntryFeeUpButton");
  up.adsCapacityUp = Element<engine::Button>(panel, "AdsCapacityUpButton");
  up.adsPersonnelUp = Element<engine::Button>(panel, "AdsPersonnelButton");
  up.titleText = Element<engine::Text>(panel, "StageName");
  up.tipsUpImage = Element<engine::Image>(panel, "PersonelArrow");
  // The floor list is taken over at this moment, so the floors must already be registered with the
  // GameController.
  up.stageControllers = gc.stageControllers;
  // The three ads buttons start hidden, which leaves the plain buy buttons as the ones shown by
  // this builder.
  for (auto* b : {up.adsEntryFeeUp.Get(), up.adsCapacityUp.Get(), up.adsPersonnelUp.Get()})
    if (b) b->gameObject().SetActive(false);

  // The buy buttons check their guard again at the tap itself.
  OnClick(up.entryFeeUp.Get(), up, [](UpgradeController& u) {
    if (u.CanBuyEntryFee()) u.UpgradeEntryFee(false);
  });
  OnClick(up.personnelUp.Get(), up, [](UpgradeController& u) {
    if (u.CanBuyPersonnel()) u.UpgradePersoneel(false);
  });
  OnClick(up.capacityUp.Get(), up, [](UpgradeController& u) {
    if (u.CanBuyCapacity()) u.UpgradeCapacity(false);
  });
  OnClick(Element<engine::Button>(panel, "CloseButton"), up,
          [](UpgradeController& u) { u.CloseStageUpgradePanel(); });
  // The callback captures the floor's index by value, because the loop variable is gone by the
  // time of a tap. An empty entry is skipped but still uses up its index, so with floor 1 missing,
  // the button of floor 2 still opens panel 2.
  for (int n = 0; n < static_cast<int>(gc.stageControllers.size()); ++n)
    if (stageController* sc = gc.stageControllers[static_cast<size_t>(n)].Get())
      OnClick(sc->upgradeButton.Get(), up, [n](UpgradeController& u) { u.OpenStagePanel(n); });
}

void BuildSpaUpgrades(engine::Scene& scene) {
  GameObject& o = scene.CreateObject("SpaUpgrade");
  auto& spa = o.AddComponent<spaUpgradeController>();
  GameObject* panel = Panel(scene, "SpaUpgradePanel");
  spa.spaEntryFeeLvl = Element<engine::Text>(panel, "ReputationLvl");
  spa.entryFeeBonus = Element<engine::Text>(panel, "ReputationBonus");
  spa.reputationPrice = Element<engine::Text>(panel, "ReputationPrice");
  spa.spaTipsLvl = Element<engine::Text>(panel, "MainTenanceLvl");
  spa.spaTipsBonus = Element<engine::Text>(panel, "MainTenanceValue");
  // The floor upgrade panel has an element of this name too. The lookup is given the panel to
  // search in, so each controller gets its own text.
  spa.spaTipsPrice = Element<engine::Text>(panel, "PersonelPrice");
  spa.spaPanelAnim = panel ? panel->GetComponent<engine::Animator>() : nullptr;
  spa.entryFeeButton = Element<engine::Button>(panel, "ReputationButton");
  spa.tipsButton = Element<engine::Button>(panel, "MainTenasseButton");
  spa.adsEntryFeeButton = Element<engine::Button>(panel, "AdsReputationButton");
  spa.adsTipsButton = Element<engine::Button>(panel, "AdsMainTenasseButton");
  for (auto* b : {spa.adsEntryFeeButton.Get(), spa.adsTipsButton.Get()})
    if (b) b->gameObject().SetActive(false);
  // As with the floor upgrades, the guard is asked at the tap, since what was affordable when the
  // button was last refreshed may not be any more.
  OnClick(spa.entryFeeButton.Get(), spa, [](spaUpgradeController& s) {
    if (s.CanBuyFee()) s.UpgradeFee(false);
  });
  OnClick(spa.tipsButton.Get(), spa, [](spaUpgradeController& s) {
    if (s.CanBuyTips()) s.UpgradeTips(false);
  });
  OnClick(Element<engine::Button>(panel, "CloseButton"), spa,
          [](spaUpgradeController& s) { s.CloseSpaPanel(); });

  // The side button that opens the panel, with its indicator; the spa upgrades have no unlock
  // level, so it shows from the start.
  GameObject* side = Panel(scene, "SideBoostButtonPanel");
  // Picture and animator come from the same element, so a change of sprite and the motion act on
  // one arrow.
  spa.upButton = Element<engine::Image>(side, "GeneralUpArrow");
  spa.buttonAnim = Element<engine::Animator>(side, "GeneralUpArrow");
  spa.upSprite = "prop/upgrade_arrow";
  spa.infoSprite = "icon/arrow_up";
  // The panel table builds the side buttons inactive, hence the explicit switch-on here. A missing
  // button skips both the activation and the callback.
  if (auto* open = Element<engine::Button>(side, "GeneralUpButton")) {
    open->gameObject().SetActive(true);
    OnClick(open, spa, [](spaUpgradeController& s) { s.OpenSpaPanel(); });
  }
}

void BuildOffline(engine::Scene& scene) {
  GameObject& o = scene.CreateObject("OfflineController");
  auto& off = o.AddComponent<offlineController>();
  GameObject* panel = Panel(scene, "OfflineRewardPanel");
  off.offlinePanel = panel ? panel->GetComponent<engine::Animator>() : nullptr;
  off.offlineReward = Element<engine::Text>(panel, "Reward");
  off.dReward = Element<engine::Button>(panel, "CollectX2");
  // Closing the offer is also how the plain reward is taken, so this callback must stay a claim
  // and not become a mere hide.
  OnClick(Element<engine::Button>(panel, "CloseButton"), off,
          [](offlineController& c) { c.TakeReward(); });
  OnClick(off.dReward.Get(), off, [](offlineController& c) { c.DoubleReward(); });
}

void BuildTutorial(engine::Scene& scene, GameController& gc) {
  GameObject& o = scene.CreateObject("Tutorial");
  auto& t = o.AddComponent<tutorilController>();
  GameObject* hands = Panel(scene, "HandPanel");
  t.handObj = Object(hands, "HandAnim");
  t.handTips = Object(hands, "HandTips");
  t.handCap = Object(hands, "HandCap");
  t.handClose = Object(hands, "HandClose");
  t.handLvl = Object(hands, "HandLvl");
  // Each hand reference may be empty when its element was not found, so the rectangle is read only
  // through this check.
  auto rect = [](const engine::Ref<GameObject>& ref) -> engine::RectTransform* {
    return ref ? ref->rectTransform() : nullptr;
  };
  // Each hand pairs with the button of the same purpose: HandCap with the capacity button,
  // HandTips with the personnel button, HandClose with the close button and HandLvl with the
  // level-up button. Swapping a pair here would mix up the steps.
  t.placeButtonR = rect(t.handCap);
  t.managerButtonR = rect(t.handTips);
  t.closeButtonR = rect(t.handClose);
  t.levelUpButtom = rect(t.handLvl);
  GameObject* upgrade = Panel(scene, "UpgradePanel");
  // These are the very buttons BuildUpgradePanel wires to the UpgradeController, so renaming one
  // in the table affects both controllers.
  t.placeButton = Element<engine::Button>(upgrade, "CapacityUpButton");
  t.managerButton = Element<engine::Button>(upgrade, "PersonnelButton");
  t.closeButton = Element<engine::Button>(upgrade, "CloseButton");
  t.lvlButton = gc.lvlUpButton;

  // The four points of the main hand, on the first floor: the head of its queue, its first place,
  // its upgrade button and the "+" of the place its first capacity purchase makes openable.
  stageController* first = gc.stageControllers.empty() ? nullptr : gc.stageControllers[0].Get();
  // By now the hands and buttons are bound; only the world points are left out when there is no
  // first floor.
  if (!first) {
    engine::Log::Info("Cant init the tutorial's points: the first floor is missing");
    return;
  }
  // The points are copied as plain coordinates, so the floors must already stand in their places.
  // The offset lifts the point above the queue's head: a head at (1, 2) gives (1, 2.9).
  if (engine::Transform* head = first->queuePositions[0].Get())
    t.clientPosition = {head->position().x, head->position().y + 0.9f};
  if (!first->places.empty())
    if (spaController* place = first->places[0].Get())
      t.saunaPosition = {place->transform().position().x, place->transform().position().y + 0.2f};
  if (engine::Button* b = first->upgradeButton.Get())
    t.buttonPossition = WorldCentre(*b->gameObject().rectTransform());
  // Index 1 is the second "+" button, so a floor with a single one leaves addPlacePosition at its
  // default.
  if (first->addButtons.size() > 1)
    if (engine::Button* b = first->addButtons[1].Get())
      t.addPlacePosition = WorldCentre(*b->gameObject().rectTransform());
}

void DressMap(engine::Scene& scene) {
  GameObject* o = scene.Find("LocationScript");
  auto* location = o ? o->GetComponent<LocationScript>() : nullptr;
  // The map is optional to the rest of the progression: without a LocationScript this step ends
  // silently.
  if (!location) return;
  GameObject* map = Panel(scene, "LocationPanel");
  location->building2 = Element<engine::Image>(map, "House2");
  location->colorOn = engine::Color::White();
  // An opaque grey with slightly more blue, so the picture is dimmed by colour and not by
  // transparency.
  location->colorOff = engine::Color(0.55f, 0.55f, 0.6f, 1);
}

}  // namespace

void BuildProgression(engine::Scene& scene) {
  GameObject* economy = scene.Find("GameController");
  GameController* gc = economy ? economy->GetComponent<GameController>() : nullptr;
  // Without the economy controller nothing at all is built, including the spa and offline parts,
  // which do not use it themselves.
  if (!gc) {
    engine::Log::Error("Progression: the scene has no economy controller");
    return;
  }
  BuildUpgradePanel(scene, *gc);
  BuildSpaUpgrades(scene);
  BuildOffline(scene);
  BuildTutorial(scene, *gc);
  DressMap(scene);
}

}  // namespace scene
