/*
 * Turns the JSON geometry table into a running spa: controllers, house backdrops, and floors with
 * their places, routes, labels and buttons. BuildFloors registers the templates, creates the
 * economy objects and binds their UI, then reads the table and calls BuildHouse and BuildFloor for
 * the listed houses and floors. Within a floor, the Add* steps pass one FloorBuild along; later
 * steps rely on the canvases, art prefix and controller that earlier ones filled in. Finished
 * floors are stored in GameController by floor number and also handed to SpaAmbience. Positions in
 * the table are relative to the centre of a floor, in world units.
 */
#include "scene/FloorsBuilder.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/MyMaxMediation.h"
#include "economy/GameController.h"
#include "economy/HouseMoney.h"
#include "economy/LocationScript.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "floors/FloorTraits.h"
#include "floors/MoveToExit.h"
#include "floors/bubleScript.h"
#include "floors/queueController.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "scene/ElementLookup.h"
#include "scene/FloorTemplates.h"
#include "scene/JumpButtons.h"
#include "scene/SpaAmbience.h"
#include "state/Stats.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using nlohmann::json;

// The developer key F1 runs the level shortcut (the level before the next floor, then a level-up).
class DeveloperShortcut : public engine::Component {
 public:
  // Without an input service nothing is registered and input_ stays null, which OnDestroy reads as
  // nothing to undo. The callback captures nothing and looks the GameController up at each press,
  // so it holds no pointer that could outlive the economy object.
  void Awake() override {
    if (auto* input = scene().Service<engine::InputSystem>()) {
      input_ = input;
      listener_ = input->AddKeyListener(engine::Key::DeveloperOpen, [] {
        if (GameController* gc = GameController::Instance()) gc->Open();
      });
    }
  }
  // Unregisters the key listener so that the input service does not keep a callback belonging to a
  // destroyed component.
  void OnDestroy() override {
    // The stored pointer is compared with the service registered now before it is used. If the
    // service has gone or been replaced, the old pointer is not dereferenced.
    if (input_ && scene().Service<engine::InputSystem>() == input_)
      input_->RemoveKeyListener(listener_);
  }

 private:
  engine::InputSystem* input_ = nullptr;
  // The handle AddKeyListener returned; it means something only while input_ is set.
  int listener_ = 0;
};

// --- the geometry table ---------------------------------------------------------------------

Vector2 Point(const json& j) {
  // Anything that is not an array starting with two numbers gives the default vector, so callers
  // can pass a null json for an absent key. Extra elements are ignored: [1, 2, 9] reads as (1, 2).
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return {};
  return {j[0].get<float>(), j[1].get<float>()};
}

// Reads a list of points; a missing key or a non-array gives an empty list. A malformed entry
// still takes its slot as a default vector, so the entries after it keep their indices.
std::vector<Vector2> Points(const json& layout, const char* key) {
  std::vector<Vector2> out;
  if (auto it = layout.find(key); it != layout.end() && it->is_array())
    for (const json& p : *it) out.push_back(Point(p));
  return out;
}

// One named entry of the table's "layouts". Several floors may name the same entry, so nothing in
// it depends on a floor number. The length of places decides how many places a floor gets.
struct Layout {
  std::vector<Vector2> places, movePointsUp, movePointDown, spaPointUp, spaPointDown,
      touchDownPointUp, movePointBack, queue;
  Vector2 placeSize{1, 0.8f}, exit, employer, desk, profit, queueCenter, queueSize{1.6f, 1};
  // Stays empty when the table has no "poolDownPoint", and AddRoute then leaves the controller's
  // poolDownPoint unset. A zero point could not serve as that mark, because (0, 0) is the floor's
  // centre.
  std::optional<Vector2> poolDown;

  static Layout From(const json& j) {
    Layout l;
    l.places = Points(j, "places");
    l.movePointsUp = Points(j, "movePointsUp");
    l.movePointDown = Points(j, "movePointDown");
    l.spaPointUp = Points(j, "spaPointUp");
    l.spaPointDown = Points(j, "spaPointDown");
    l.touchDownPointUp = Points(j, "touchDownPointUp");
    l.movePointBack = Points(j, "movePointBack");
    l.queue = Points(j, "queuePositions");
    // The fallback pair applies only when the key is absent. A value that is present but malformed
    // goes through Point and becomes the default vector instead.
    l.placeSize = Point(j.value("placeSize", json::array({1, 0.8})));
    l.exit = Point(j.value("exitPoint", json()));
    l.employer = Point(j.value("employerPosition", json()));
    l.desk = Point(j.value("desk", json()));
    l.profit = Point(j.value("profitPosition", json()));
    if (auto it = j.find("queueArea"); it != j.end() && it->is_object()) {
      l.queueCenter = Point(it->value("center", json()));
      l.queueSize = Point(it->value("size", json::array({1.6, 1})));
    }
    if (auto it = j.find("poolDownPoint"); it != j.end()) l.poolDown = Point(*it);
    return l;
  }
};

// A place kind's pose; what the entry does not say keeps PlacePose's default.
PlacePose PoseFrom(const json& j) {
  PlacePose pose;
  // json::value throws on anything but an object, so this test has to come before the lookups
  // below.
  if (!j.is_object()) return pose;
  if (auto it = j.find("at"); it != j.end()) pose.at = Point(*it);
  pose.height = j.value("height", pose.height);
  pose.aspect = j.value("aspect", pose.aspect);
  if (auto it = j.find("head"); it != j.end()) pose.head = Point(*it);
  return pose;
}

// Reads and parses the geometry file. Both failures, an unreadable file and a document that is not
// a JSON object, are logged and reported as nullopt, so the caller can stop before touching the
// table.
std::optional<json> LoadGeometry() {
  std::string path = engine::Resources::AssetPath("scene/floors.json");
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error("Floors: cannot read " + path + "; the spa has no floors");
    return std::nullopt;
  }
  // The false argument turns parse exceptions off; bad syntax comes back as a discarded value,
  // which the next test catches.
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error("Floors: " + path + " is not a JSON object; the spa has no floors");
    return std::nullopt;
  }
  return doc;
}

// --- small builders ---------------------------------------------------------------------------

engine::SpriteRenderer& Sprite(engine::Scene& scene, GameObject& parent, const std::string& name,
                               const std::string& sprite, Vector2 at, Vector2 size,
                               const char* layer, int order) {
  GameObject& o = scene.CreateObject(name, &parent);
  // The position is local, so `at` counts from the parent's centre: the floor's for decor, the
  // place's for a lamp or cups.
  o.transform().SetLocalPosition({at.x, at.y, 0});
  auto& r = o.AddComponent<engine::SpriteRenderer>();
  r.sprite = sprite;
  r.size = size;
  r.sortingLayer = layer;
  r.sortingOrder = order;
  return r;
}

// An empty object that serves only as a position. The returned reference belongs to an object the
// scene owns.
engine::Transform& Waypoint(engine::Scene& scene, GameObject& parent, const std::string& name,
                            Vector2 at) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.transform().SetLocalPosition({at.x, at.y, 0});
  return o.transform();
}

// Creates one waypoint per point, in table order, named from 0: prefix "Up" gives Up0, Up1 and so
// on. An empty list gives an empty row and no objects.
std::vector<engine::Ref<engine::Transform>> Row(engine::Scene& scene, GameObject& parent,
                                                const std::string& prefix,
                                                const std::vector<Vector2>& points) {
  std::vector<engine::Ref<engine::Transform>> row;
  for (size_t i = 0; i < points.size(); ++i)
    row.emplace_back(&Waypoint(scene, parent, prefix + std::to_string(i), points[i]));
  return row;
}

// A world canvas over a floor: its pivot at the floor's centre, `scale` world units per canvas
// unit.
struct FloorCanvas {
  engine::Canvas* canvas = nullptr;
  float scale = 1;
  Vector2 size;

  // An element centred at a floor point.
  engine::RectTransform& Element(engine::Scene& scene, const std::string& name, Vector2 at,
                                 Vector2 elementSize, GameObject* parent = nullptr) const {
    GameObject& o = scene.CreateUIObject(name, parent ? parent : &canvas->gameObject());
    engine::RectTransform& rt = *o.rectTransform();
    // The unit of `at` depends on the parent. With a parent it is an offset in canvas units from
    // the parent's centre; without one it is a floor point in world units, still to be converted.
    if (parent) {
      rt.Place({0.5f, 0.5f}, elementSize, at);
    } else {
      // Anchored at the canvas's lower left corner, so half the canvas is added to move the origin
      // to the floor's centre. On a 7.2 by 2.6 floor at scale 0.01 the canvas is 720 by 260, and
      // floor point (0, 0.3) lands at (360, 160).
      rt.Place({0, 0}, elementSize, {size.x / 2 + at.x / scale, size.y / 2 + at.y / scale});
    }
    return rt;
  }
};

FloorCanvas MakeCanvas(engine::Scene& scene, GameObject& floor, const std::string& name,
                       Vector2 floorSize, float scale, int order, const char* layer = "UI-World") {
  GameObject& o = scene.CreateUIObject(name, &floor);
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  canvas.sortingLayer = layer;
  canvas.sortingOrder = order;
  FloorCanvas fc{&canvas, scale, {floorSize.x / scale, floorSize.y / scale}};
  engine::RectTransform& rt = *o.rectTransform();
  rt.SetAnchors({0, 0});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetAnchoredPosition({0, 0});
  rt.SetSizeDelta(fc.size);
  o.transform().SetLocalScale({scale, scale, 1});
  return fc;
}

// `taps` decides whether the picture takes part in raycasts. Decorative pictures pass false so
// that they do not catch taps meant for what lies beneath them.
engine::Image& AddImage(GameObject& o, const std::string& sprite, bool taps,
                        Color color = Color::White()) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = color;
  image.raycastTarget = taps;
  return image;
}

// Best fit shrinks long text down to size 12 and does not let short text grow past `size`. The
// label stays out of raycasts, so it does not cover the control or panel it is drawn on.
engine::Text& AddText(GameObject& o, const std::string& text, int size, Color color) {
  auto& t = o.AddComponent<engine::Text>();
  t.text = text;
  t.fontSize = size;
  t.bold = true;
  t.color = color;
  t.alignment = engine::Text::Alignment::MiddleCenter;
  t.raycastTarget = false;
  t.bestFit = true;
  t.bestFitMin = 12;
  t.bestFitMax = size;
  return t;
}

const Color kCream{1.0f, 0.957f, 0.871f, 1};
const Color kOutline{0.29f, 0.184f, 0.11f, 1};

// --- one floor --------------------------------------------------------------------------------
// The steps run in the order below, which is the order the scene creates (and so runs and draws)
// a floor's parts: keep it when changing them.

// What the steps of one floor share.
struct FloorBuild {
  // The references make this a short-lived helper: it lives for one BuildFloor call, while the
  // objects it points to stay with the scene.
  engine::Scene& scene;
  GameObject& root;
  stageController& sc;
  const Layout& layout;
  const FloorTraits& traits;
  Vector2 floorSize;
  std::string art;  // the prefix of the kind's pictures
  // Empty until AddLabels fills them. The place, upgrade button and lock overlay steps put
  // elements on these canvases, so they have to run after it.
  FloorCanvas labels{}, tips{};

  float HalfHeight() const { return floorSize.y / 2; }
};

// The floor object and its controller, placed in its house.
FloorBuild StartFloor(engine::Scene& scene, int n, int houseId, Vector2 origin, Vector2 floorSize,
                      const Layout& l) {
  const FloorTraits& traits = FloorTraits::Of(n);
  GameObject& root = scene.CreateObject("stage1_" + std::to_string(n));
  root.transform().SetLocalPosition({origin.x, origin.y, 0});
  auto& sc = root.AddComponent<stageController>();
  sc.stage = n;
  sc.houseId = houseId;
  // The layout, not the kind, decides how many places are built and what maxCapacity is. A
  // mismatch is only logged, and building goes on: a layout of 4 places with a kind of 3 still
  // yields 4 places.
  int placeCount = static_cast<int>(l.places.size());
  if (placeCount != traits.Places())
    engine::Log::Warning("Floors: floor " + std::to_string(n) + "'s layout has " +
                         std::to_string(placeCount) + " places, its kind " +
                         std::to_string(traits.Places()) + "; visitors route by the kind");
  sc.maxCapacity = placeCount;
  sc.upSprite = "prop/upgrade_arrow";
  sc.infoSprite = "icon/arrow_up";
  return {scene, root, sc, l, traits, floorSize, "floor/" + std::string(traits.kind) + "/"};
}

// The kind's wall, the floor line, the sign, the queue mat, the exit door, a plant, the desk and,
// on a steaming floor, the steam that shows once the floor is open.
void AddDecor(FloorBuild& b) {
  const Layout& l = b.layout;
  Vector2 size = b.floorSize;
  float halfH = b.HalfHeight();
  Sprite(b.scene, b.root, "Wall", b.art + "bg", {0, 0}, size, "Background", 0);
  // The strip is 0.12 high and centred 0.06 above the floor's lower edge, so its bottom meets that
  // edge: on a 2.6 high floor it spans -1.3 to -1.18.
  Sprite(b.scene, b.root, "FloorLine", "world/floor_line", {0, -halfH + 0.06f}, {size.x, 0.12f},
         "Background", 1);
  // AddLabels centres the title at the same height, 0.3 below the top edge. Its 190 by 34 unit box
  // is 1.9 by 0.34 in the world and fits inside this 2.1 by 0.42 board; move or resize the two
  // together.
  Sprite(b.scene, b.root, "Sign", "world/sign", {0, halfH - 0.3f}, {2.1f, 0.42f}, "Background", 2);
  // The mat lies 0.1 below the first queue slot. With no slots there is no height to follow, so it
  // falls back to the floor's middle line instead of reading queue[0].
  Sprite(b.scene, b.root, "QueueMat", "prop/queue_mat",
         {l.queueCenter.x, l.queue.empty() ? 0 : l.queue[0].y - 0.1f}, {1.7f, 0.3f}, "Background",
         2);
  Sprite(b.scene, b.root, "ExitDoor", "prop/exit_door", {l.exit.x + 0.05f, l.exit.y + 0.4f},
         {0.45f, 0.95f}, "Background", 2);
  Sprite(b.scene, b.root, "Plant", "prop/plant", {-size.x / 2 + 0.25f, -0.75f}, {0.4f, 0.7f},
         "Default", 3);
  Sprite(b.scene, b.root, "Desk", "prop/desk", l.desk, {0.8f, 0.45f}, "Default", 20);
  // Both puffs hang under one inactive parent, so the controller can show or hide the steam
  // through a single object.
  if (b.traits.steam) {
    GameObject& env = b.scene.CreateObject("Env", &b.root);
    Sprite(b.scene, env, "Steam1", "prop/steam", {-1.0f, 0.85f}, {0.7f, 0.55f}, "Background", 3);
    Sprite(b.scene, env, "Steam2", "prop/steam", {1.6f, 0.9f}, {0.6f, 0.5f}, "Background", 3);
    env.SetActive(false);
    b.sc.env = &env;
  }
}

// The route: queue slots, rows, climb spots, landing and way-back points, the exit; then the area
// a tap on the queue hits.
void AddRoute(FloorBuild& b) {
  const Layout& l = b.layout;
  stageController& sc = b.sc;
  engine::Scene& scene = b.scene;
  GameObject& route = scene.CreateObject("Route", &b.root);
  // The controller has three queue slots. Further points in the table are ignored, and with fewer
  // points the remaining slots are left as they were.
  for (size_t i = 0; i < 3 && i < l.queue.size(); ++i)
    sc.queuePositions[i] = &Waypoint(scene, route, "Queue" + std::to_string(i), l.queue[i]);
  sc.movePointsUp = Row(scene, route, "Up", l.movePointsUp);
  sc.movePointDown = Row(scene, route, "Down", l.movePointDown);
  sc.spaPointUp = Row(scene, route, "SpaUp", l.spaPointUp);
  sc.spaPointDown = Row(scene, route, "SpaDown", l.spaPointDown);
  sc.touchDownPointUp = Row(scene, route, "TouchDown", l.touchDownPointUp);
  sc.movePointBack = Row(scene, route, "Back", l.movePointBack);
  sc.exitPoint = &Waypoint(scene, route, "Exit", l.exit);
  sc.employerPosition = &Waypoint(scene, route, "EmployerPosition", l.employer);
  // Floors whose layout gives no such point keep the reference empty, so code using poolDownPoint
  // must allow for that.
  if (l.poolDown) sc.poolDownPoint = &Waypoint(scene, route, "PoolDownPoint", *l.poolDown);

  // The tap area is a separate object with its own centre and size from the table, so it can be
  // wider than the slots themselves. Its queueController is given this floor's controller to act
  // on.
  GameObject& queueArea = scene.CreateObject("QueueArea", &b.root);
  queueArea.transform().SetLocalPosition({l.queueCenter.x, l.queueCenter.y, 0});
  queueArea.AddComponent<engine::BoxCollider2D>().size = l.queueSize;
  queueArea.AddComponent<queueController>().stageController = &sc;
}

// The label canvases, the fee label's position and the floor's title on its board.
void AddLabels(FloorBuild& b) {
  std::string n = std::to_string(b.sc.stage);
  // Tips use order 1 and labels order 0 on the same layer, so a tip is drawn over the bars and
  // buttons.
  b.labels = MakeCanvas(b.scene, b.root, "stage" + n + "Canvas", b.floorSize, kFloorCanvasScale, 0);
  b.tips =
      MakeCanvas(b.scene, b.root, "stage" + n + "TipsCanvas", b.floorSize, kTipsCanvasScale, 1);
  b.labels.Element(b.scene, "stage" + n + "ProfitPossition", b.layout.profit, {10, 10});
  // The name is painted on its board, behind everyone who walks or sits in front of the wall.
  FloorCanvas board = MakeCanvas(b.scene, b.root, "stage" + n + "TitleCanvas", b.floorSize,
                                 kFloorCanvasScale, 2, "Background");
  // The board canvas shares the Background layer and order 2 with the Sign sprite, so the name
  // relies on being created after it. AddDecor therefore has to run before AddLabels.
  auto& title = board.Element(b.scene, "Title", {0, b.HalfHeight() - 0.3f}, {190, 34});
  auto& t =
      AddText(title.gameObject(), Stats::getInstanse().stage(b.sc.stage).Title, 24, Color::White());
  t.outline.enabled = true;
  t.outline.color = kOutline;
}

// The props of the floor's kind inside one place: bubbles, the solarium's lamp, tea cups or the
// shower's water, all hidden until a treatment shows them.
void AddPlaceProps(FloorBuild& b, engine::SpriteRenderer& own, spaController& spa,
                   const char* layer) {
  engine::Scene& scene = b.scene;
  GameObject& place = own.gameObject();
  Vector2 placeSize = b.layout.placeSize;
  // Bubbles are instantiated at the place's world position and then parented to it. The template
  // must carry a SkeletonAnimation, whose layer is set to that of the place's row. If the template
  // cannot be instantiated, its slot stays empty.
  if (!b.traits.bubbles.empty()) {
    engine::Ref<bubleScript>* slots[3] = {&spa.buble1, &spa.buble2, &spa.buble3};
    for (int k = 0; k < 3; ++k) {
      GameObject* bubble = scene.Instantiate("Bubble", place.transform().position(), 0, &place);
      if (!bubble) continue;
      bubble->SetName("Bubble" + std::to_string(k + 1));
      bubble->GetComponent<engine::SkeletonAnimation>()->sortingLayer = layer;
      *slots[k] = bubble->GetComponent<bubleScript>();
    }
  }
  switch (b.traits.prop) {
    case FloorTraits::Prop::SolariumLid: {
      // Keeps the picture AddPlace has already given the place as the open state, so the
      // controller can swap between it and the closed lid. The lamp uses order 9, above the
      // place's picture at 4 and its top at 8.
      spa.openSolarium = own.sprite;
      spa.closedSolarium = "prop/solarium_lid";
      auto& lamp = Sprite(scene, place, "Lamp", "prop/solarium_lamp", {0, placeSize.y * 0.25f},
                          {placeSize.x * 0.8f, placeSize.y * 0.3f}, layer, 9);
      lamp.gameObject().SetActive(false);
      spa.lamp = &lamp.gameObject();
      break;
    }
    case FloorTraits::Prop::TeaCups: {
      auto& cups = Sprite(scene, place, "Cups", "prop/tea_cup", {placeSize.x * 0.35f, 0.05f},
                          {0.3f, 0.25f}, layer, 9);
      cups.gameObject().SetActive(false);
      spa.cups = &cups.gameObject();
      break;
    }
    case FloorTraits::Prop::ShowerWater: {
      // From the shower's head down to its tray, inside the cabin.
      auto& water =
          Sprite(scene, place, "ShowerWater", "prop/shower_water", {0, placeSize.y * 0.02f},
                 {placeSize.x * 0.45f, placeSize.y * 0.8f}, layer, 9);
      water.gameObject().SetActive(false);
      // The shower takes a list of parts, unlike the lamp and cups, which are single references;
      // here the list gets one entry.
      spa.showerPart.emplace_back(&water.gameObject());
      break;
    }
    case FloorTraits::Prop::None:
      break;
  }
}

// The progress bar of place `i`, along the foot of the place, and the "+" that opens it (over its
// shadow).
void AddPlaceBarAndButton(FloorBuild& b, spaController& spa, int i, Vector2 at) {
  engine::Scene& scene = b.scene;
  std::string num = std::to_string(i + 1);
  // The bar's centre sits 0.13 above the place's lower edge. For a place 0.8 high that is 0.27
  // below the place's centre.
  Vector2 barAt{at.x, at.y - b.layout.placeSize.y / 2 + 0.13f};
  // The background is 92 by 16 and the fill 86 by 10 on the same centre, which leaves a rim of 3
  // units all round. The background is created first so that the fill is drawn over it.
  auto& barBg = b.labels.Element(scene, "BarBg" + num, barAt, {92, 16});
  spa.barBg = &AddImage(barBg.gameObject(), "ui/bar_bg", false);
  auto& bar = b.labels.Element(scene, "Bar" + num, barAt, {86, 10});
  auto& fill = AddImage(bar.gameObject(), "ui/bar_fill", false);
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.SetFillAmount(0);
  spa.bar = &fill;
  // The bar lives on the label canvas and not under the place, so deactivating the place would not
  // hide it; both parts are switched off separately.
  barBg.gameObject().SetActive(false);
  bar.gameObject().SetActive(false);
  auto& plus = b.labels.Element(scene, "AddButton" + num, {at.x, at.y}, {52, 52});
  // Fully transparent, out of raycasts and, below, not interactable: the button starts both unseen
  // and inert, and showing it means changing all three.
  AddImage(plus.gameObject(), "world/plus_button", false, Color(1, 1, 1, 0));
  auto& button = plus.gameObject().AddComponent<engine::Button>();
  button.interactable = false;
  // The listener holds a Ref and checks it at each click, so a click after the floor is destroyed
  // does nothing. `i` is copied and counts from 0, matching the order of addButtons and places,
  // while object names count from 1.
  engine::Ref<stageController> owner(&b.sc);
  button.onClick.AddListener([owner, i] {
    if (stageController* s = owner.Get()) s->AddPlace(i);
  });
  b.sc.addButtons.emplace_back(&button);
}

// Place `i` (numbered from 1 in the scene): its shadow, its picture and tap collider, its
// controller and tip position, its props, bar and "+" button. It starts closed.
void AddPlace(FloorBuild& b, int i) {
  // The index must lie within the layout's places. Calls have to come in rising order, because
  // shadows, addButtons and places each grow by one entry per call and share the index `i`.
  engine::Scene& scene = b.scene;
  const Layout& l = b.layout;
  stageController& sc = b.sc;
  Vector2 at = l.places[static_cast<size_t>(i)];
  // With rowPlaces at 3, places 0 to 2 use "Default" and place 3 onwards uses "spa". The same
  // layer is passed to the props, bubbles and sparkles so that they stay with their row.
  const char* layer = i < b.traits.rowPlaces ? "Default" : "spa";  // the lower row is in front
  std::string num = std::to_string(i + 1);
  // The shadow is a child of the floor, not of the place, so it remains active while the place is
  // inactive. It is hidden by zero alpha instead and can be faded in on its own.
  auto& shadow = Sprite(scene, b.root, "Shadow" + num, "floor/shadow", {at.x, at.y - 0.3f},
                        {l.placeSize.x, 0.32f}, "Background", 3);
  shadow.color = Color(1, 1, 1, 0);
  sc.shadows.emplace_back(&shadow);

  auto& own = Sprite(scene, b.root, "Place" + num, b.art + "place", at, l.placeSize, layer, 4);
  GameObject& place = own.gameObject();
  auto& collider = place.AddComponent<engine::BoxCollider2D>();
  // The tap area is 90 percent of the picture each way, so neighbouring places leave a gap between
  // them: 1 by 0.8 gives 0.9 by 0.72. It stays disabled while the place is closed.
  collider.size = {l.placeSize.x * 0.9f, l.placeSize.y * 0.9f};
  collider.SetEnabled(false);
  // The same size and centre as the place's picture but at order 8 instead of 4. Whatever is drawn
  // on this layer between those orders appears inside the place.
  Sprite(scene, place, "PlaceTop", b.art + "place_top", {0, 0}, l.placeSize, layer, 8);
  auto& spa = place.AddComponent<spaController>();
  spa.stage = sc.stage;
  spa.number = i + 1;
  spa.boxCollider2D = &collider;
  spa.canvas = b.tips.canvas;
  // Given as a floor point 0.3 right of and 0.75 above the place; Element converts it to the tips
  // canvas. For a place at the centre of a 7.2 by 2.6 floor it becomes about (1.44, 0.76) canvas
  // units.
  spa.profitTextPosition =
      &b.tips.Element(scene, "TipsPosition" + num, {at.x + 0.3f, at.y + 0.75f}, {0.1f, 0.1f});
  // These bounds scale with the place, apart from the fixed lower one. A place of 1 by 0.8 gets x
  // from -0.3 to 0.3 and y from -0.05 to 0.16.
  spa.xMin = -l.placeSize.x * 0.3f;
  spa.xMax = l.placeSize.x * 0.3f;
  spa.yMin = -0.05f;
  spa.yMax = l.placeSize.y * 0.2f;
  AddPlaceProps(b, own, spa, layer);
  AddPlaceBarAndButton(b, spa, i, at);
  // A short burst of sparkles where a tap hurries the treatment.
  GameObject& sparkle = scene.CreateObject("TapSparkle", &place);
  sparkle.transform().SetLocalPosition({0, l.placeSize.y * 0.1f, 0});
  auto& burst = sparkle.AddComponent<engine::ParticleSystem>();
  // At 40 particles a second for 0.2 seconds, one burst emits about 8 sparkles.
  burst.duration = 0.2f;
  burst.emissionRate = 40;
  burst.startLifetime = 0.45f;
  burst.startSize = 0.22f;
  burst.startColor = Color(1, 0.9f, 0.45f, 1);
  // The seed differs from place to place, 11 for the first and 12 for the next, so bursts on one
  // floor do not repeat the same pattern.
  burst.seed = static_cast<uint32_t>(11 + i);
  burst.sprite = "fx/sparkle";
  burst.sortingLayer = layer;
  burst.sortingOrder = 10;
  spa.tapSparkle = &burst;

  // Hides the picture, its top, the props and the sparkles at once, as they are children of the
  // place. The shadow, bar and "+" button are not, which is why they have hidden states of their
  // own.
  place.SetActive(false);
  sc.places.emplace_back(&spa);
}

// The upgrade button with its indicator and the glow that turns while something can be bought;
// usable from the start only on the floor that is open from the start.
void AddUpgradeButton(FloorBuild& b) {
  stageController& sc = b.sc;
  // Low enough on the wall that where the title bar cuts the floor at the bottom of the building's
  // scroll range, the button is wholly below it rather than peeking out from under it.
  auto& up = b.labels.Element(b.scene, "UpgradeButton",
                              {-b.floorSize.x / 2 + 0.45f, b.HalfHeight() - 0.95f}, {58, 58});
  auto& image = AddImage(up.gameObject(), "ui/button_round", true);
  auto& button = up.gameObject().AddComponent<engine::Button>();
  button.targetGraphic = &image;
  // Without the Shine template the button still works, but upButtonAnim stays unset. The glow is
  // 80 units across on a 58 unit button, so it shows 11 units beyond each side, and it is made
  // before the arrow so that the arrow is drawn over it.
  if (GameObject* glow = b.scene.Instantiate("Shine", {}, 0, &up.gameObject())) {
    glow->SetName("UpGlow");
    glow->rectTransform()->Place({0.5f, 0.5f}, {80, 80});
    glow->AddComponent<engine::CanvasGroup>();
    auto& anim = glow->AddComponent<engine::Animator>();
    anim.SetController(engine::AnimatorController::Show("isShow"));
    sc.upButtonAnim = &anim;
  }
  // Passing the button as parent makes (0, 2) an offset in canvas units from its centre, not a
  // floor point. The picture is the infoSprite that StartFloor has set.
  auto& arrow = b.labels.Element(b.scene, "UpButtonImg", {0, 2}, {34, 34}, &up.gameObject());
  sc.UpButtonImg = &AddImage(arrow.gameObject(), sc.infoSprite, false);
  sc.upgradeButton = &button;
  // A locked floor's button is dimmed to half alpha as well as disabled, so whatever opens the
  // floor has to restore both.
  if (b.traits.unlock != FloorTraits::Unlock::AtStart) {
    button.interactable = false;
    image.color = Color(1, 1, 1, 0.5f);
  }
}

// The lock overlay of a floor the player has not reached yet. The caption names a fixed opening
// level; the second house's floors write theirs at start from the remote level.
void AddLockOverlay(FloorBuild& b) {
  stageController& sc = b.sc;
  FloorCanvas& labels = b.labels;
  // Covers the whole label canvas and takes taps, so it stands between the player and the controls
  // created earlier on that canvas. This is why the overlay is built last.
  auto& panel = labels.Element(b.scene, "ClosePanel", {0, 0}, labels.size);
  sc.closePanel = &AddImage(panel.gameObject(), "floor/lock", true);
  auto& locker = labels.Element(b.scene, "Locker", {0, 0.3f}, {72, 72});
  sc.locker = &AddImage(locker.gameObject(), "icon/lock", false);
  auto& plate = labels.Element(b.scene, "TextBg", {0, -0.35f}, {210, 48});
  sc.textBg = &AddImage(plate.gameObject(), "ui/plate", false);
  auto& caption = labels.Element(b.scene, "CloseText", {0, -0.35f}, {190, 40});
  // Stays empty unless the floor opens at a fixed level; unlockLevel 5 gives "LEVEL 5".
  std::string text;
  if (b.traits.unlock == FloorTraits::Unlock::AtLevel)
    text = "LEVEL " + std::to_string(b.traits.unlockLevel);
  // Light on the dark pill, as the amounts on the title bar's plates are.
  auto& level = AddText(caption.gameObject(), text, 26, kCream);
  level.outline.enabled = true;
  level.outline.color = kOutline;
  sc.closeText = &level;
}

// Runs the steps for one floor and returns its controller, which the scene owns. The layout is
// only read, so floors can share it.
stageController& BuildFloor(engine::Scene& scene, int n, int houseId, Vector2 origin,
                            Vector2 floorSize, const Layout& l, const PlacePose& pose) {
  FloorBuild b = StartFloor(scene, n, houseId, origin, floorSize, l);
  b.sc.placePose = pose;
  AddDecor(b);
  AddRoute(b);
  AddLabels(b);
  for (int i = 0; i < static_cast<int>(l.places.size()); ++i) AddPlace(b, i);
  AddUpgradeButton(b);
  // A floor open from the start gets no overlay, so its closePanel, locker, textBg and closeText
  // stay unset.
  if (b.traits.unlock != FloorTraits::Unlock::AtStart) AddLockOverlay(b);
  return b.sc;
}

// --- the houses -------------------------------------------------------------------------------

struct HouseExtent {
  // World heights of the lowest floor's bottom edge and the highest floor's top edge.
  float bottom = 0, top = 0;
};

// Draws a house's backdrop around its stack of floors. Orders run from -20 to -5 on the Background
// layer, behind the floors' own walls at order 0.
void BuildHouse(engine::Scene& scene, int h, float x, HouseExtent e) {
  GameObject& house = scene.CreateObject("House" + std::to_string(h));
  // The house stands at height 0, so the world heights in `e` can be used directly as local
  // positions.
  house.transform().SetLocalPosition({x, 0, 0});
  float roofTop = e.top + 0.9f;
  // For an extent of -4.8 to 3.0, roofTop is 3.9 and the sky runs from -6.0 to 10.9. That reaches
  // below the street, whose lower edge is at -5.85.
  float skyBottom = e.bottom - 1.2f, skyTop = roofTop + 7;
  Sprite(scene, house, "Sky", "world/sky", {0, (skyBottom + skyTop) / 2},
         {9.5f, skyTop - skyBottom}, "Background", -20);
  Sprite(scene, house, "HouseWall", "world/house_wall", {0, (e.bottom + e.top) / 2},
         {7.7f, e.top - e.bottom + 0.2f}, "Background", -10);
  Sprite(scene, house, "Roof", "world/roof", {0, e.top + 0.45f}, {8.3f, 1.0f}, "Background", -5);
  Sprite(scene, house, "Ground", "world/ground", {0, e.bottom - 0.25f}, {9.5f, 0.5f}, "Background",
         -6);
  Sprite(scene, house, "Street", "world/street", {0, e.bottom - 0.75f}, {9.5f, 0.6f}, "Background",
         -7);
}

// --- the economy controller's scene references ------------------------------------------------

void BindUi(engine::Scene& scene, GameController& gc) {
  // The UI panels have to be in the scene before this runs, because the references are looked up
  // by panel and element name. The last argument of each lookup repeats the GameController field
  // it fills.
  GameObject* title = Panel(scene, "TitlePanel");
  GameObject* levelUp = Panel(scene, "LevelUpPanel");
  GameObject* openStage = Panel(scene, "OpenStagePanel");
  GameObject* jumps = Panel(scene, "OpenStageButtonPanel");
  gc.moneyText = Element<engine::Text>(title, "MoneyText", "moneyText");
  gc.levelText = Element<engine::Text>(title, "LevelText", "levelText");
  gc.expSlider = Element<engine::Image>(title, "LevelBarFill", "expSlider");
  gc.levelUpPanel = Element<engine::Animator>(levelUp, "LevelUpPanel", "levelUpPanel");
  gc.levelReward = Element<engine::Text>(levelUp, "Reward", "levelReward");
  gc.doubleRewardButton = Element<engine::Button>(levelUp, "CollectX2", "doubleRewardButton");
  OnClick(gc.doubleRewardButton.Get(), gc, [](GameController& g) { g.DoubleReward(); });
  gc.lvlUpButton = Element<engine::Button>(levelUp, "CloseButton", "lvlUpButton");
  OnClick(gc.lvlUpButton.Get(), gc, [](GameController& g) { g.LevelUpClose(); });
  // One button is added per floor number, so index k in adsLvlUpButtons belongs to floor k.
  for (int k = 0; k < Stats::kFloors; ++k) {
    std::string name = "AdsLevelUpButton" + std::to_string(k);
    gc.adsLvlUpButtons.emplace_back(Element<engine::Button>(jumps, name, "adsLvlUpButtons"));
  }
  gc.OpenStagePanel = openStage;
  gc.stageImg = Element<engine::Image>(openStage, "StageImg", "stageImg");
  gc.imgAnimator = Element<engine::Animator>(openStage, "StageImg", "imgAnimator");
  gc.titleText = Element<engine::Text>(openStage, "StageTitleText", "titleText");
  // Starts at floor 1, so floor n's picture is at index n - 1, not n. The path is the same wall
  // picture AddDecor uses.
  for (int floor = 1; floor < Stats::kFloors; ++floor)
    gc.stageSprites.push_back("floor/" + std::string(FloorTraits::Of(floor).kind) + "/bg");
}

}  // namespace

// Call once on a scene whose UI panels exist. The order matters: templates come before anything
// instantiated from them, and the GameController before the floors stored in it.
void BuildFloors(engine::Scene& scene) {
  RegisterFloorTemplates(scene);
  // A camera already in the scene is kept as it is; this one is only a fallback.
  if (!engine::Camera::Main(scene)) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().backgroundColor = Color(0.62f, 0.84f, 0.86f, 1);
  }

  GameObject& economy = scene.CreateObject("GameController");
  auto& gc = economy.AddComponent<GameController>();
  // The marketing-video switch is the economy loop's setting; the ad entry points keep a copy.
  if (MyMaxMediation* ads = MyMaxMediation::Instance())
    ads->forMarketingDebug = gc.isForMarketingDebug;
  // Sized up front so that floors can be stored by number in whatever order the houses list them.
  // A floor that is not built leaves an empty reference at its index.
  gc.stageControllers.resize(Stats::kFloors);
  BindUi(scene, gc);
  scene.CreateObject("HouseMoney").AddComponent<HouseMoney>();
  auto& location = scene.CreateObject("LocationScript").AddComponent<LocationScript>();
  scene.CreateObject("DeveloperShortcut").AddComponent<DeveloperShortcut>();

  std::optional<json> doc = LoadGeometry();
  // The economy objects and their UI bindings already exist at this point. Without geometry there
  // are no houses, floors, camera scroll bounds or jump buttons.
  if (!doc) return;
  Vector2 floorSize = Point(doc->value("floorSize", json::array({7.2, 2.6})));
  float firstY = doc->value("firstFloorY", -3.5f);
  std::map<std::string, Layout> layouts;
  if (auto it = doc->find("layouts"); it != doc->end() && it->is_object())
    for (auto& [name, l] : it->items()) layouts[name] = Layout::From(l);
  const json poses = doc->value("poses", json::object());
  // Indexed by floor number with an empty object as default, so a floor without a row still gets
  // the fallback layout name below.
  std::vector<json> floorRows(Stats::kFloors, json::object());
  if (auto it = doc->find("floors"); it != doc->end() && it->is_array())
    for (const json& f : *it) {
      // A row without "stage" reads as -1 and is dropped, as is a number out of range. If two rows
      // name the same floor, the later one wins.
      int n = f.value("stage", -1);
      if (n >= 0 && n < Stats::kFloors) floorRows[static_cast<size_t>(n)] = f;
    }

  auto& ambience = scene.CreateObject("SpaAmbience").AddComponent<SpaAmbience>();
  const json houses = doc->value("houses", json::array());
  // At most two houses are built; further entries in the table are ignored.
  for (size_t h = 0; h < houses.size() && h < 2; ++h) {
    float x = houses[h].value("x", 0.0f);
    std::vector<int> floors = houses[h].value("floors", std::vector<int>());
    // firstY is the centre of the lowest floor, so the extent starts half a floor lower. With
    // firstY -3.5 and three floors 2.6 high, it runs from -4.8 to 3.0.
    HouseExtent extent{firstY - floorSize.y / 2,
                       firstY - floorSize.y / 2 + floorSize.y * static_cast<float>(floors.size())};
    BuildHouse(scene, static_cast<int>(h), x, extent);
    // The upper limit brings the top of the view to 1.2 above the highest floor, just past the
    // roof. The clamp to 0 keeps a low house from getting an upper limit below its lower one.
    location.houseScroll[h] = {
        0, std::max(0.0f, extent.top + 1.2f - engine::Camera::kOrthographicSize)};
    for (size_t k = 0; k < floors.size(); ++k) {
      int n = floors[k];
      // A skipped floor still uses up its slot k, here and for an unknown layout below. The floors
      // above keep their heights, and the house's extent has already counted it.
      if (n < 0 || n >= Stats::kFloors) continue;
      const json& floorRow = floorRows[static_cast<size_t>(n)];
      auto layout = layouts.find(floorRow.value("layout", std::string("row3")));
      if (layout == layouts.end()) {
        engine::Log::Error("Floors: floor " + std::to_string(n) + " names no known layout");
        continue;
      }
      // Floors stack upwards in list order: at firstY -3.5 and height 2.6, the third one (k = 2)
      // is centred at 1.7.
      Vector2 origin{x, firstY + floorSize.y * static_cast<float>(k)};
      std::string kind(FloorTraits::Of(n).kind);
      if (!poses.contains(kind))
        engine::Log::Warning("Floors: no pose for the places of " + kind +
                             "; visitors stand in them");
      PlacePose pose = PoseFrom(poses.value(kind, json::object()));
      stageController& floor =
          BuildFloor(scene, n, static_cast<int>(h), origin, floorSize, layout->second, pose);
      gc.stageControllers[static_cast<size_t>(n)] = &floor;
      ambience.floors.push_back(
          {&floor.gameObject(), n, AmbienceNamed(FloorTraits::Of(n).ambience), floorSize});
    }
  }
  // The camera starts with the first house's scroll range; the second house's range is only stored
  // in LocationScript.
  if (auto* input = scene.Service<engine::InputSystem>())
    input->SetCameraScrollBounds(location.houseScroll[0].minY, location.houseScroll[0].maxY);
  // The advertised level jumps are offered on the floors they open, not over the ones in play.
  scene.CreateObject("JumpButtons").AddComponent<JumpButtons>();

  // A satisfied client on his way out of the hot tubs, so the spa is alive from the first frame.
  if (stageController* first = gc.stageControllers[0].Get()) {
    // Instantiate takes a world position even though the walker is parented to the floor, so the
    // offsets are added to the floor's own world position.
    engine::Vector3 p = first->transform().position();
    if (GameObject* walker =
            scene.Instantiate("Walker", {p.x + 0.2f, p.y - 1.05f, 0}, 0, &first->gameObject()))
      if (auto* m = walker->GetComponent<MoveToExit>()) m->stage = 0;
  }
}

}  // namespace scene
