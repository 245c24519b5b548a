/*
 * Builds the objects that floors create while the game runs, and registers each builder with the
 * scene under a template name. A builder creates the root object, adds its drawing components and
 * then the script that drives it, handing the script pointers to those components. Visitors and
 * stars share BuildGuest, all painted figures share FigureSkeleton, and the two payment labels
 * share BuildLabel.
 */
#include "scene/FloorTemplates.h"

#include "art/ArtKit.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "floors/MoveToExit.h"
#include "floors/bubleScript.h"
#include "floors/employerScript.h"
#include "floors/profitTextScript.h"
#include "floors/shineRotate.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "floors/stageMan.h"
#include "floors/starScript.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Figures a little smaller than the skeleton's default, so that one treated in the upper row keeps
// its head below the ceiling; the head of a standing figure whose feet are at its origin.
constexpr engine::Vector2 kFigureSize{0.8f, 1.3f};
constexpr float kHeadY = 1.0f;

// Adds a sprite as a child of the figure, placed relative to the figure's origin at its feet. Its
// object starts inactive, so the accessory stays hidden until something activates it; the returned
// renderer is what the figure's script keeps.
engine::SpriteRenderer& Accessory(engine::Scene& scene, GameObject& figure, const char* name,
                                  const char* sprite, Vector2 at, Vector2 size) {
  GameObject& o = scene.CreateObject(name, &figure);
  o.transform().SetLocalPosition({at.x, at.y, 0});
  auto& r = o.AddComponent<engine::SpriteRenderer>();
  r.sprite = sprite;
  r.size = size;
  r.sortingOrder = 7;
  o.SetActive(false);
  return r;
}

// Unlike the accessories, this object is left active. It sits at 0.7, between the feet at 0 and
// the head at 1.0, and the fixed seed is the same for every figure.
engine::ParticleSystem& Sparkle(engine::Scene& scene, GameObject& figure) {
  GameObject& o = scene.CreateObject("Shine", &figure);
  o.transform().SetLocalPosition({0, 0.7f, 0});
  auto& p = o.AddComponent<engine::ParticleSystem>();
  p.duration = 1.2f;
  p.emissionRate = 14;
  p.startLifetime = 0.6f;
  p.startSize = 0.14f;
  p.startColor = Color(1, 0.86f, 0.35f, 1);
  p.seed = 7;
  p.sprite = "fx/sparkle";
  return p;
}

// The skeleton of a figure the art kit paints as `kind`.
engine::SkeletonAnimation& FigureSkeleton(GameObject& root, art::Figure::Kind kind, int drawOrder) {
  auto& skeleton = root.AddComponent<engine::SkeletonAnimation>();
  skeleton.figure = engine::NameTable::Figures().Register(art::KindName(kind));
  skeleton.size = kFigureSize;
  // Callers pass 18 for walkers, 19 for staff, 20 for visitors and 24 for stars. A new kind of
  // figure needs a number chosen against these, since they settle the order among figures on one
  // sorting layer.
  skeleton.sortingOrder = drawOrder;
  return skeleton;
}

// What both kinds of visitor carry: the figure, the treatment accessories and the sparkle.
template <class Figure>
Figure& BuildGuest(engine::Scene& scene, GameObject& root, art::Figure::Kind kind, int drawOrder) {
  // The parts come before the script because it is given their addresses; these must stay valid
  // while further components are added to the same root.
  auto& skeleton = FigureSkeleton(root, kind, drawOrder);
  auto& glasses = Accessory(scene, root, "Glasses", "fx/sparkle", {0.12f, kHeadY}, {0.3f, 0.3f});
  auto& hat = Accessory(scene, root, "Hat", "prop/steam", {0, kHeadY + 0.2f}, {0.55f, 0.45f});
  auto& bloob = Accessory(scene, root, "Bloob", "prop/steam", {0.1f, kHeadY + 0.1f}, {0.5f, 0.5f});
  auto& shine = Sparkle(scene, root);
  // Any type used for Figure must have all the fields assigned below, under these very names, or
  // the template does not compile.
  auto& figure = root.AddComponent<Figure>();
  figure.character = &skeleton;
  figure.glasses = &glasses;
  figure.hat = &hat;
  figure.bloob = &bloob;
  figure.shine = &shine;
  figure.headY = kHeadY;
  // Copies the layer the skeleton has at build time, so it must follow any change made to that
  // layer here.
  figure.tempLayer = skeleton.sortingLayer;
  return figure;
}

GameObject& BuildVisitor(engine::Scene& scene, GameObject* parent) {
  GameObject& root = scene.CreateObject("Visitor", parent);
  auto& collider = root.AddComponent<engine::BoxCollider2D>();
  collider.size = {0.7f, kFigureSize.y};
  // Half the height lifts the box from the origin to the figure: 1.3 / 2 = 0.65, so it reaches
  // from the feet at 0 up to 1.3.
  collider.offset = {0, kFigureSize.y / 2};
  auto& man = BuildGuest<stageMan>(scene, root, art::Figure::Kind::Visitor, 20);
  man.box2dColl = &collider;
  return root;
}

// Built like a visitor but without a collider.
GameObject& BuildStar(engine::Scene& scene, GameObject* parent) {
  GameObject& root = scene.CreateObject("Star", parent);
  auto& star = BuildGuest<starScript>(scene, root, art::Figure::Kind::Star, 24);
  // The same text as the name of the label template registered below; keep the two in step when
  // renaming.
  star.profitText = "ProfitText";
  return root;
}

// Staff carry no accessories, sparkle or collider, only the skeleton that their script holds.
GameObject& BuildEmployee(engine::Scene& scene, GameObject* parent) {
  GameObject& root = scene.CreateObject("Employee", parent);
  auto& skeleton = FigureSkeleton(root, art::Figure::Kind::Employee, 19);
  auto& staff = root.AddComponent<employerScript>();
  staff.employee = &skeleton;
  return root;
}

// A payment label: the amount with a coin before it, in dark teal with a white edge.
// `widened`: the label is made twice as wide as tall (a floor's fee label), so its coin is
// narrowed to stay round.
GameObject& BuildLabel(engine::Scene& scene, GameObject* parent, bool widened) {
  // Every label starts with this name; the tips template renames its own afterwards.
  GameObject& root = scene.CreateUIObject("ProfitText", parent);
  root.rectTransform()->SetSizeDelta({70, 36});
  auto& text = root.AddComponent<engine::Text>();
  text.fontSize = 28;
  text.bold = true;
  text.alignment = engine::Text::Alignment::MiddleLeft;
  text.color = Color(4 / 255.0f, 31 / 255.0f, 41 / 255.0f, 1);
  text.outline.enabled = true;
  text.outline.color = Color::White();
  text.outline.distance = {2, -2};
  // Neither the text nor the coin takes part in raycasts, so a label does not catch a press meant
  // for what lies under it.
  text.raycastTarget = false;
  GameObject& coin = scene.CreateUIObject("Image", &root);
  coin.rectTransform()->Place({0, 0.5f}, {30, 30}, {-4, 0}, {1, 0.5f});
  // The 30-unit coin becomes 13.5 wide, and the doubled width of the label brings it to 27, close
  // to its height of 30.
  if (widened) coin.transform().SetLocalScale({0.45f, 1, 1});
  auto& image = coin.AddComponent<engine::Image>();
  image.sprite = "icon/coin";
  image.raycastTarget = false;
  auto& label = root.AddComponent<profitTextScript>();
  // The script gets the whole text component, whose outline settings were filled in above.
  label.outline = &text;
  label.image = &image;
  return root;
}

// A visitor figure reduced to its skeleton and the walking script: no collider, no accessories,
// and always skin 3.
GameObject& BuildWalker(engine::Scene& scene, GameObject* parent) {
  GameObject& root = scene.CreateObject("Walker", parent);
  auto& skeleton = FigureSkeleton(root, art::Figure::Kind::Visitor, 18);
  skeleton.skin = 3;
  root.AddComponent<MoveToExit>().client = &skeleton;
  return root;
}

// One bubble of a tub: its rise-and-burst clip, placed by its bubble script.
GameObject& BuildBubble(engine::Scene& scene, GameObject* parent) {
  GameObject& root = scene.CreateObject("Bubble", parent);
  // Set up directly and not through FigureSkeleton, so no painted figure or figure size is
  // assigned here.
  auto& skeleton = root.AddComponent<engine::SkeletonAnimation>();
  skeleton.sortingOrder = 9;
  root.AddComponent<bubleScript>().buble = &skeleton;
  return root;
}

// A UI image, not to be confused with the particle object of the same name that Sparkle puts under
// each guest; a lookup by name has to start from the right parent.
GameObject& BuildShine(engine::Scene& scene, GameObject* parent) {
  GameObject& root = scene.CreateUIObject("Shine", parent);
  root.rectTransform()->SetSizeDelta({90, 90});
  auto& image = root.AddComponent<engine::Image>();
  image.sprite = "ui/rays";
  image.color = Color(1, 0.88f, 0.5f, 0.8f);
  image.raycastTarget = false;
  root.AddComponent<shineRotate>();
  return root;
}

}  // namespace

// Has to run before anything asks the scene for one of these names. Each builder takes the scene
// and a parent and returns the new root.
void RegisterFloorTemplates(engine::Scene& scene) {
  scene.RegisterTemplate("Visitor", BuildVisitor);
  scene.RegisterTemplate("Star", BuildStar);
  scene.RegisterTemplate("Employee", BuildEmployee);
  // The lambda fixes the `widened` argument to fit the two-parameter form. The written return type
  // is needed: without it the lambda would return a GameObject by value instead of a reference to
  // the one in the scene.
  scene.RegisterTemplate("ProfitText", [](engine::Scene& s, GameObject* parent) -> GameObject& {
    return BuildLabel(s, parent, true);
  });
  scene.RegisterTemplate("TipsText", [](engine::Scene& s, GameObject* parent) -> GameObject& {
    GameObject& label = BuildLabel(s, parent, false);
    // Renamed after building, so that tips and fee labels can be told apart by name although they
    // share a builder.
    label.SetName("TipsText");
    return label;
  });
  scene.RegisterTemplate("Walker", BuildWalker);
  scene.RegisterTemplate("Bubble", BuildBubble);
  scene.RegisterTemplate("Shine", BuildShine);
}

}  // namespace scene
