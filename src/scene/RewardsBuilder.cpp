/*
 * Turns the rewards table into live features: house bonuses, auto-tap, the flying bonus, daily
 * rewards, time gifts and the roulette. BuildRewards creates the clock and the stepped actions,
 * loads the table once and hands it to one builder per feature, each of which creates a component,
 * copies its settings and binds its panel elements by name. The floors' controllers supply the
 * places that bonuses and auto-tap act on, so they must be built earlier. A batch spans the whole
 * build, so components receive their references before they wake. An unreadable table still leaves
 * every feature's component in the scene, with default settings and no entries.
 */
#include "scene/RewardsBuilder.h"

#include <array>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/GameController.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "rewards/AutoTapBoost.h"
#include "rewards/AutoTapHand.h"
#include "rewards/BonusController.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/FlyBonus.h"
#include "rewards/RouletteFreeSlot.h"
#include "rewards/RouletteGame.h"
#include "rewards/SteppedActions.h"
#include "rewards/TimeGiftPanel.h"
#include "rewards/TimeManager.h"
#include "rewards/TimeServerAddress.h"
#include "scene/ElementLookup.h"
#include "scene/PanelsBuilder.h"
#include "scene/TableValues.h"
#include "state/Stats.h"

namespace scene {
namespace {

using engine::GameObject;
using nlohmann::json;

constexpr std::string_view kTable = "scene/rewards.json";

// --- reading the table --------------------------------------------------------------------------

std::optional<json> LoadTable() {
  std::string path = engine::Resources::AssetPath(kTable);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("Rewards: cannot read " + path + "; the reward features have no entries");
    return std::nullopt;
  }
  // With exceptions switched off, a syntax error yields a discarded value, which is not an object
  // and so falls into the check below along with arrays and bare numbers. The feature builders
  // rely on that check, because value() throws on anything but an object.
  json doc = json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    engine::Log::Error("Rewards: " + path +
                       " is not a JSON object; the reward features have no "
                       "entries");
    return std::nullopt;
  }
  return doc;
}

// One reward entry: {"type": "Boost", "effect": 300}.
std::optional<BonusDescription> Entry(const json& j, std::string_view where) {
  // The object test must come first, since value() may not be called on a string or a number. A
  // missing type becomes an empty string and goes through the same parsing as an unknown one.
  std::optional<BonusType> type =
      j.is_object() ? ParseBonusType(j.value("type", std::string())) : std::nullopt;
  if (!type) {
    engine::Log::Error("Rewards: an entry of " + std::string(where) + " has no known type");
    return std::nullopt;
  }
  BonusDescription d;
  d.type = *type;
  d.effect = j.value("effect", 0.0f);
  d.unit = j.value("unit", std::string());
  return d;
}

std::vector<BonusDescription> Entries(const json& list, std::string_view where) {
  std::vector<BonusDescription> out;
  if (!list.is_array()) return out;
  // A rejected entry leaves no gap: if the third of seven is bad, six remain and the former fourth
  // becomes the third. Position matters to lists such as the daily rewards, where entries stand
  // for days.
  for (const json& j : list)
    if (std::optional<BonusDescription> d = Entry(j, where)) out.push_back(*d);
  return out;
}

// --- the features -------------------------------------------------------------------------------

// The house panels' element names for each kind of bonus: the offer, its ring, its count-down.
struct BonusElements {
  // A null name means the panel has no such element for this bonus, and the lookup is then
  // skipped.
  const char *offer, *ring, *time, *timeText;
};

std::optional<BonusElements> ElementsOf(std::string_view ui) {
  if (ui == "Boost")
    return BonusElements{"BoostButtonArea", "BoostSlider", "BoostTime", "BoostTimeText"};
  if (ui == "AutoTap")
    return BonusElements{"AutoTapButtonArea", "AutoTapSliderFront", "AutoTapTime",
                         "AutoTapTimeText"};
  // The Vip bonus has an offer and a ring but no count-down, so its last two names stay null.
  if (ui == "Vip") return BonusElements{"VipButtonArea", "VipSlider", nullptr, nullptr};
  return std::nullopt;
}

void BuildBonuses(engine::Scene& scene, const json& doc, GameController* gc) {
  auto& bc = scene.CreateObject("BonusController").AddComponent<BonusController>();
  if (gc) bc.stageControllers = gc->stageControllers;
  for (const json& h : doc.value("houses", json::array())) {
    LocationBonuses house;
    GameObject* panel = Panel(scene, h.value("panel", std::string()));
    house.mainGO = Object(panel, "HouseMain");
    for (const json& b : h.value("bonuses", json::array())) {
      std::optional<BonusType> type = ParseBonusType(b.value("type", std::string()));
      std::optional<BonusElements> ui = ElementsOf(b.value("ui", std::string()));
      // Both the type and the element set are required, because one decides the effect and the
      // other the widgets. Only this bonus is dropped; the rest of the house is still built.
      if (!type || !ui) {
        engine::Log::Error("Rewards: a bonus of " + h.value("panel", std::string("?")) +
                           " has no known type or panel elements; it is left out");
        continue;
      }
      Bonus bonus;
      bonus.bonusType = *type;
      // The pair is read as floats and cut to whole floor indices: [2, 5] gives affectFrom 2 and
      // affectTo 5. Without the key both are 0.
      engine::Vector2 floors = TablePair(b.value("floors", json()), {0, 0});
      bonus.affectFrom = static_cast<int>(floors.x);
      bonus.affectTo = static_cast<int>(floors.y);
      bonus.newDelay = TablePair(b.value("newDelay", json()), {30, 40});
      bonus.defaultShowTime = b.value("showTime", 30.0f);
      bonus.defaultActiveTime = b.value("activeTime", 0.0f);
      bonus.saveString = b.value("saveString", std::string());
      bonus.veltrixPlacement = b.value("placement", std::string());
      // The offer's animator and its button are two components of the same element, so both
      // lookups use one name.
      bonus.showAnimator = Element<engine::Animator>(panel, ui->offer);
      bonus.button = Element<engine::Button>(panel, ui->offer);
      bonus.circleSlider = Element<engine::Image>(panel, ui->ring);
      if (ui->time) bonus.timeAnimator = Element<engine::Animator>(panel, ui->time);
      if (ui->timeText) bonus.timeText = Element<engine::Text>(panel, ui->timeText);
      house.bonuses.push_back(std::move(bonus));
    }
    bc.houses.push_back(std::move(house));
  }
}

engine::AnimatorController TapMotion() {
  using C = engine::AnimatorController;
  // A single state that is also the default, so the motion needs no parameter to start. Its length
  // is the boost's own tap interval, which keeps the picture's beat in step with the taps if that
  // constant changes.
  C c;
  c.name = "AutoTap";
  c.states = {{"Tap",
               {{C::Track::Property::Scale, 1, 0.8f, false, AutoTapBoost::kTapInterval,
                 C::Ease::Bump, true}},
               std::nullopt}};
  c.defaultState = "Tap";
  return c;
}

void RegisterHandTemplate(engine::Scene& scene) {
  // Registration belongs to the scene and happens once; a second build in the same scene keeps the
  // first template.
  if (scene.HasTemplate("AutoTapHand")) return;
  // The lambda captures nothing, so it can run long after this function has returned. It works
  // only with the scene and parent passed to it.
  scene.RegisterTemplate("AutoTapHand", [](engine::Scene& s, GameObject* parent) -> GameObject& {
    GameObject& hand = s.CreateObject("AutoTapHand", parent);
    hand.AddComponent<AutoTapHand>();
    // The picture is a child so that its offset, tilt and pulsing scale stay its own. The hand
    // object above it remains free to be placed exactly on a target.
    GameObject& picture = s.CreateObject("AutoTapHandPicture", &hand);
    picture.transform().SetLocalPosition({0.22f, -0.12f, 0});
    picture.transform().SetLocalRotationZ(18);
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "icon/hand";
    sprite.size = {0.55f, 0.55f};
    sprite.sortingLayer = "spa";
    sprite.sortingOrder = 30;
    picture.AddComponent<engine::Animator>().SetController(TapMotion());
    return hand;
  });
}

void BuildAutoTap(engine::Scene& scene, GameController* gc) {
  // The template is registered before the economy check, so it exists even when the boost ends up
  // with no places.
  RegisterHandTemplate(scene);
  auto& autoTap = scene.CreateObject("AutoTapBoost").AddComponent<AutoTapBoost>();
  if (!gc) return;
  for (auto& ref : gc->stageControllers) {
    stageController* sc = ref.Get();
    int count = 0;
    // Places of all floors go into one flat list, and the counts tell where each floor begins.
    // Floors with 3, 0 and 2 places give five places and the counts 3, 0, 2, so the third floor
    // starts at index 3. A missing floor still adds a 0, otherwise later counts would shift to the
    // wrong floor.
    if (sc)
      for (auto& place : sc->places)
        if (place) {
          autoTap.spaControllers.push_back(place);
          ++count;
        }
    autoTap.placesPerFloor.push_back(count);
  }
}

void BuildFlyBonus(engine::Scene& scene, const json& doc) {
  auto& fly = scene.CreateObject("FlyBonusFlight").AddComponent<FlyBonus>();
  GameObject* layer = Panel(scene, "FlyBonusPanel");
  fly.flyBonus = Object(layer, "FlyBonus");
  fly.openPanelButton = Element<engine::Button>(layer, "FlyBonusButton");
  const json f = doc.value("flyBonus", json::object());
  fly.inFlyTime = f.value("flightSeconds", 10.0f);
  // The component's current value doubles as the fallback, so its defaults are kept in one place
  // and the table only overrides them.
  fly.pathFrom = TablePair(f.value("from", json()), fly.pathFrom);
  fly.pathTo = TablePair(f.value("to", json()), fly.pathTo);
  fly.waveHeight = f.value("waveHeight", fly.waveHeight);
  fly.waves = f.value("waves", fly.waves);
  GameObject* card = Panel(scene, "FlyRewardPanel");
  fly.rewardCard = card ? card->GetComponent<engine::Animator>() : nullptr;
  fly.rewardCardAmount = Element<engine::Text>(card, "Reward");
  fly.rewardCardClose = Element<engine::Button>(card, "CloseButton");
  fly.rewardCardDouble = Object(card, "CollectX2");
}

void BuildDaily(engine::Scene& scene, const json& doc) {
  auto& manager = scene.CreateObject("DailyRewardManager").AddComponent<DailyRewardManager>();
  const json daily = doc.value("daily", json::object());
  manager.bonuses = Entries(daily.value("days", json::array()), "the daily rewards");
  // Panels listed in the rewards table are built before the lookup below, since the daily panel
  // may be one of them. AddPanelsFrom takes text, so the array is wrapped in an object under
  // "panels" and serialised again.
  if (json panels = doc.value("panels", json::array()); panels.is_array() && !panels.empty())
    AddPanelsFrom(scene, json{{"panels", panels}}.dump());
  GameObject* root = Panel(scene, "DailyRewardPanel");
  // The manager already holds its entries at this point and stays in the scene; only the panel's
  // side is left unbuilt.
  if (!root) {
    engine::Log::Error("Rewards: there is no DailyRewardPanel; the daily rewards have no panel");
    return;
  }
  auto& panel = root->AddComponent<DailyRewardPanel>();
  manager.dailyRewardPanel = &panel;
  panel.colorOn = TableColor(daily.value("colorOn", json()), panel.colorOn);
  panel.colorOff = TableColor(daily.value("colorOff", json()), panel.colorOff);
  panel.timer = Element<engine::Text>(root, "DailyTimerText");
  panel.infoPanel = Object(root, "DailyInfoPanel");
  // The position in this list is the index in each day's icon array, and the words are parts of
  // element names, so the order and spelling both matter.
  constexpr std::array<const char*, DailyRewardPanel::kIcons> kIcons = {"Boost", "AutoClick", "Vip",
                                                                        "Money", "FreeSpin"};
  // Days are named from 1 but stored from 0: "Day1" lands at index 0. For day 2 the fourth icon is
  // looked up as "Day2MoneyIcon".
  for (int d = 1; d <= DailyRewardPanel::kDays; ++d) {
    std::string day = "Day" + std::to_string(d);
    std::array<engine::Ref<engine::Image>, DailyRewardPanel::kIcons> icons;
    for (size_t k = 0; k < kIcons.size(); ++k)
      icons[k] = Element<engine::Image>(root, day + kIcons[k] + "Icon");
    panel.rewardIconImages.push_back(icons);
    // Every list grows by one entry per day even when an element is missing, so the same index
    // means the same day in all of them.
    panel.dailyGOs.emplace_back(Element<engine::Image>(root, day + "BG"));
    panel.dailyNowGOs.emplace_back(Element<engine::Image>(root, day + "NowBG"));
    panel.dayTexts.emplace_back(Element<engine::Text>(root, day + "Text"));
    panel.valueTexts.emplace_back(Element<engine::Text>(root, day + "Value"));
  }
  panel.getRewardButton = Element<engine::Button>(root, "DailyTakeButton");
  panel.getRewardX2Button = Element<engine::Button>(root, "DailyTakeX2Button");
  panel.closeButton = Element<engine::Button>(root, "DailyCloseButton");
  GameObject* side = Panel(scene, "SideBoostButtonPanel");
  // One element gives both the object to show or hide and the animator that moves it.
  panel.openButtonRoot = Object(side, "DailyOpenOverAnimator");
  panel.openButtonAnimator = Element<engine::Animator>(side, "DailyOpenOverAnimator");
  panel.openDailyRewardPanelButton = Element<engine::Button>(side, "DailyOpenButton");
}

std::optional<TimeGiftPanel::IconEnum> IconOf(std::string_view name) {
  using I = TimeGiftPanel::IconEnum;
  if (name == "AutoTap") return I::AutoTap;
  if (name == "Money") return I::Money;
  if (name == "Freespin") return I::Freespin;
  if (name == "Booster") return I::Booster;
  return std::nullopt;
}

void BuildTimeGift(engine::Scene& scene, const json& doc) {
  auto& gifts = scene.CreateObject("TimeGift").AddComponent<TimeGiftPanel>();
  GameObject* panel = Panel(scene, "TimeGiftPanel");
  GameObject* side = Panel(scene, "SideBoostButtonPanel");
  for (const json& i : doc.value("giftIcons", json::array()))
    if (i.is_string()) gifts.icons.push_back(i.get<std::string>());
  int n = 0;
  for (const json& g : doc.value("gifts", json::array())) {
    std::optional<BonusDescription> d = Entry(g, "the time gifts");
    // A rejected gift takes no number, as the counter rises only after this check. If the second
    // of three is bad, the third is bound to the "Gift2" elements and no gap appears in the panel.
    if (!d) continue;
    std::string gift = "Gift" + std::to_string(++n);
    TimeGiftPanel::Reward r;
    r.bonusDescription = *d;
    // An absent or unknown icon name falls back to the money icon, so a gift is never dropped for
    // its picture.
    r.iconEnum = IconOf(g.value("icon", std::string())).value_or(TimeGiftPanel::IconEnum::Money);
    const json wait = g.value("wait", json::array());
    // The wait is hours, minutes, seconds: [1, 30, 0] means an hour and a half. A list of any
    // other length leaves the reward's default wait.
    if (wait.is_array() && wait.size() == 3) {
      r.availableHour = wait[0].get<int>();
      r.availableMin = wait[1].get<int>();
      r.availableSec = wait[2].get<int>();
    }
    r.activeGO = Object(panel, gift + "Active");
    r.icon = Element<engine::Image>(panel, gift + "Icon");
    r.effectText = Element<engine::Text>(panel, gift + "Effect");
    r.timer = Element<engine::Text>(panel, gift + "Timer");
    r.takenGO = Object(panel, gift + "Taken");
    gifts.rewards.push_back(std::move(r));
  }
  gifts.noMoreGiftsGO = Object(panel, "NoMoreGifts");
  gifts.takeButton = Element<engine::Button>(panel, "ClaimButton");
  gifts.takeX2Button = Element<engine::Button>(panel, "ClaimX2Button");
  gifts.closeButton = Element<engine::Button>(panel, "CloseButton");
  gifts.panelTimer = Element<engine::Text>(panel, "TimerText");
  gifts.sideButtonPanel = Object(side, "GiftOpenButtonPanel");
  gifts.sideOpenButton = Element<engine::Button>(side, "GiftOpenButton");
  gifts.sideCounter = Element<engine::Text>(side, "GiftCounterMainUIText");
}

void BuildRoulette(engine::Scene& scene, const json& doc) {
  auto& roulette = scene.CreateObject("RouletteGame").AddComponent<RouletteGame>();
  const json r = doc.value("roulette", json::object());
  // Unless the table says otherwise, the roulette starts unavailable.
  roulette.isRouletteAvailable = r.value("availableFromStart", false);
  roulette.rotationSpeed1 = r.value("rotationSpeed1", roulette.rotationSpeed1);
  roulette.minRotationSpeed = r.value("minRotationSpeed", roulette.minRotationSpeed);
  roulette.freeSpin.maxFreeSpins = r.value("maxFreeSpins", roulette.freeSpin.maxFreeSpins);
  roulette.freeSpin.hoursToNew = r.value("hoursToNew", roulette.freeSpin.hoursToNew);
  roulette.freeSpin.secondsToNew = r.value("secondsToNew", roulette.freeSpin.secondsToNew);
  roulette.bonuses = Entries(r.value("prizes", json::array()), "the roulette");
  GameObject* game = Panel(scene, "RouletteGamePanel");
  GameObject* win = Panel(scene, "RouletteWinPanel");
  GameObject* side = Panel(scene, "SideBoostButtonPanel");
  roulette.spinnerTr = Object(game, "RouletteSpinner");
  roulette.closeButton = Element<engine::Button>(game, "RouletteCloseButton");
  roulette.spinButton = Element<engine::Button>(game, "RouletteSpinButton");
  roulette.adsSpinButton = Element<engine::Button>(game, "RouletteAdsFreeSpinButton");
  roulette.noSpinsButton = Element<engine::Button>(game, "RouletteNoSpinsButton");
  roulette.spinText = Element<engine::Text>(game, "SpinText");
  roulette.takeButton = Element<engine::Button>(win, "RouletteTakeRewardButton");
  roulette.takeX2Button = Element<engine::Button>(win, "RouletteTakeX2RewardButton");
  // The order is money, auto-click, boost, free spin, the same as kKinds below; keep the two lists
  // in step.
  roulette.winIcons = {Element<engine::Image>(win, "RouletteWinRewardMoney"),
                       Element<engine::Image>(win, "RouletteWinRewardAutoclick"),
                       Element<engine::Image>(win, "RouletteWinRewardBoost"),
                       Element<engine::Image>(win, "RouletteWinRewardFreeSpin")};
  roulette.winValueText = Element<engine::Text>(win, "RouletteRewardValueText");
  roulette.winUnitText = Element<engine::Text>(win, "RouletteRewardUnitText");
  roulette.sideButtons = Object(side, "RouletteOpenButton");
  roulette.sideOpenButton = Element<engine::Button>(side, "RouletteOpenButton");
  roulette.rouletteNextFreeSpinText = Element<engine::Text>(side, "RouletteNextFreeSpinText");
  constexpr std::array<const char*, 4> kKinds = {"Money", "AutoClick", "Boost", "FreeSpin"};
  for (int i = 0; i < 6; ++i) {
    GameObject* slotObject = Object(game, "Slot" + std::to_string(i));
    if (!slotObject) {
      // An empty reference holds the place of a missing slot, so the list has six entries and slot
      // 4 stays at index 4.
      roulette.slots.emplace_back();
      continue;
    }
    auto& slot = slotObject->AddComponent<RouletteFreeSlot>();
    for (size_t k = 0; k < kKinds.size(); ++k) {
      // Child names repeat in every slot, for example "SlotMoneyIcon", so the search starts from
      // the slot's own object and not from the whole panel.
      slot.bonusGOs[k] = Object(slotObject, std::string("Slot") + kKinds[k] + "Icon");
      slot.descriptionText[k] =
          Element<engine::Text>(slotObject, std::string("Slot") + kKinds[k] + "Text");
    }
    roulette.slots.emplace_back(&slot);
  }
}

}  // namespace

void BuildRewards(engine::Scene& scene) {
  // The batch lasts until the function returns. Components are added first and filled in
  // afterwards, so waking them at creation would show them empty references and settings.
  engine::Scene::Batch batch(scene);
  // The clock and the stepped actions first: the features wait on them from their creation.
  auto& clock = scene.CreateObject("TimeManager").AddComponent<TimeManager>();
  TimeServerAddress address;
  // An address registered as a scene service takes precedence, and Resolve() is not called at all
  // in that case.
  if (const auto* given = scene.Service<TimeServerAddress>())
    address = *given;
  else
    address = TimeServerAddress::Resolve();
  clock.serverUrl = address.url;
  clock.timeoutSeconds = address.timeoutSeconds;
  scene.CreateObject("SteppedActions").AddComponent<SteppedActions>();

  // A failed load becomes an empty object, so each lookup in the builders simply yields its
  // default.
  json doc = LoadTable().value_or(json::object());
  // This may be null; the bonuses and the auto-tap then get no floors, and the other features do
  // not need it.
  GameController* gc = scene.FindObjectOfType<GameController>();
  // The gift and roulette side buttons share a holder; each feature shows its own button.
  if (GameObject* holder = Object(Panel(scene, "SideBoostButtonPanel"), "GiftRouletteOpenButtons"))
    holder->SetActive(true);
  BuildBonuses(scene, doc, gc);
  BuildAutoTap(scene, gc);
  BuildFlyBonus(scene, doc);
  // This step can add panels from the table, so it runs before the gift and the roulette, whose
  // lookups can then find those panels too.
  BuildDaily(scene, doc);
  BuildTimeGift(scene, doc);
  BuildRoulette(scene, doc);
}

}  // namespace scene
