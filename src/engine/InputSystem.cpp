#include "engine/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/PointerEventRelay.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Toggle.h"
#include "engine/Transform.h"
#include "engine/UiBounds.h"

namespace engine {
namespace {

// A root canvas: no canvas above it (a nested canvas is drawn, and hit, with its parent's tree).
bool IsRootCanvas(const Canvas& c) {
  for (const GameObject* o = c.gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

template <class T>
T* ActiveComponent(const GameObject& o) {
  for (T* t : o.GetComponents<T>())
    if (t->isActiveAndEnabled() && !t->destroyRequested()) return t;
  return nullptr;
}

// The kinds of handler a pointer event looks for, walking up from the graphic it hit.
bool HandlesPress(const GameObject& o) {
  return ActiveComponent<Selectable>(o) || ActiveComponent<PointerEventRelay>(o);
}
bool HandlesClick(const GameObject& o) {
  return ActiveComponent<Button>(o) || ActiveComponent<Toggle>(o) ||
         ActiveComponent<InputField>(o) || ActiveComponent<PointerEventRelay>(o);
}
bool HandlesDrag(const GameObject& o) {
  return ActiveComponent<ScrollRect>(o) || ActiveComponent<Slider>(o);
}

GameObject* FindHandler(GameObject* from, bool (*handles)(const GameObject&)) {
  for (GameObject* o = from; o; o = o->parent())
    if (handles(*o)) return o;
  return nullptr;
}

// The topmost graphic under `point` in a canvas' tree: children after their parent, later
// siblings after earlier ones, so the walk goes backwards. Scroll views' viewports met on the way
// down clip their children: those take taps only inside them, as they are drawn. Rectangles are
// worked out once per node on the way down (the same arithmetic as RectTransform::CanvasRect,
// without its walk up to the root for every query), and so is whether the fade groups above let
// raycasts through (CanvasGroup::EffectOn, combined top-down). A subtree the groups block holds
// no hit, so it is not walked, unless some group in the scene ignores its parents and could let
// a descendant through again. Nor is a subtree whose cached box (UiBounds) cannot hold the point:
// most taps are far from most world canvases and from most panels of a canvas.
class TreeHit {
 public:
  // One UI node on the path from the top: its rectangle in its parent, and whether that parent
  // has a rectangle the node's canvas position goes on through.
  struct Frame {
    const RectTransform* rt = nullptr;
    Rect r;
    bool chained = false;
  };

  // The walk's stacks, kept by the caller across canvases and raycasts: a raycast walks every
  // canvas, and a fresh pair for each would be most of the cost of a small one.
  struct Scratch {
    std::vector<Frame> frames;
    std::vector<const GameObject*> viewports;
    std::vector<const GameObject*> above;
  };

  // `pruneBlocked`: no enabled group in the scene ignores its parents, so a blocked subtree
  // holds no hit (see PrunesBlocked).
  TreeHit(Vector2 point, bool pruneBlocked, Scratch& scratch)
      : point_(point),
        pruneBlocked_(pruneBlocked),
        frames_(scratch.frames),
        viewports_(scratch.viewports),
        above_(scratch.above) {
    frames_.clear();
    viewports_.clear();
    above_.clear();
  }

  Graphic* Run(const GameObject& root) {
    // The canvas may sit in a UI parent: its rectangle follows from theirs.
    for (const GameObject* o = root.parent(); o && o->rectTransform(); o = o->parent())
      above_.push_back(o);
    for (auto it = above_.rbegin(); it != above_.rend(); ++it) PushFrame(**it);
    if (const GameObject* parent = root.parent())
      blocked_ = !CanvasGroup::EffectOn(*parent).blocksRaycasts;
    return Walk(root);
  }

 private:
  // The frame is filled where it lies: one built aside and copied in whole stalls the copy's load
  // on the stores that built it, at every node of every walk.
  void PushFrame(const GameObject& node) {
    const RectTransform* rt = node.rectTransform();
    if (!rt) {
      frames_.emplace_back();
      return;
    }
    const GameObject* parent = node.parent();
    bool chained = parent && parent->rectTransform() && !frames_.empty() && frames_.back().rt &&
                   &frames_.back().rt->gameObject() == parent;
    Rect r = chained
                 ? RectTransform::ChildRect(*rt, {frames_.back().r.width, frames_.back().r.height})
                 : rt->RectInParent();
    Frame& f = frames_.emplace_back();
    f.rt = rt;
    f.r = r;
    f.chained = chained;
  }

  // RectTransform::ToCanvas from the frame at `index` up.
  Vector2 ToCanvas(size_t index, Vector2 local) const {
    for (;;) {
      const Frame& f = frames_[index];
      local = RectTransform::StepToParent(*f.rt, f.r, local);
      if (!f.chained || index == 0) return local;
      --index;
    }
  }

  // RectTransform::CanvasRect of the node on top of the frames.
  Rect CanvasRect() const {
    size_t top = frames_.size() - 1;
    const Frame& f = frames_[top];
    Vector2 a = ToCanvas(top, {0, 0}), b = ToCanvas(top, {f.r.width, f.r.height});
    float x0 = a.x < b.x ? a.x : b.x, x1 = a.x < b.x ? b.x : a.x;
    float y0 = a.y < b.y ? a.y : b.y, y1 = a.y < b.y ? b.y : a.y;
    return {x0, y0, x1 - x0, y1 - y0};
  }

  // Graphic::Raycast with the node's rectangle already known.
  bool Takes(const Graphic& g, std::optional<Rect>& rect) const {
    if (!g.raycastTarget || !g.isActiveAndEnabled()) return false;
    if (!frames_.back().rt) return false;
    if (!rect) rect = CanvasRect();
    const Rect& r = *rect;
    return r.width > 0 && r.height > 0 && r.Contains(point_);
  }

  // Whether the groups from the top down to `node` block raycasts, given that state above it.
  static bool BlockedAt(const GameObject& node, bool above) {
    if (!(node.kinds() & kind::kCanvasGroup)) return above;
    bool blocks = false, ignoresParents = false;
    node.ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
      if (!g.enabled()) return;
      blocks = blocks || !g.blocksRaycasts;
      ignoresParents = ignoresParents || g.ignoreParentGroups;
    });
    return blocks || (above && !ignoresParents);
  }

  // Whether the subtree of the node on top of the frames could hold the point: at once when its
  // own rectangle does (its box holds that), else by its UiBounds box, taken to canvas units
  // through the same steps as the rectangles. Leaves `rect` holding the node's canvas rectangle.
  bool SubtreeMayHold(const GameObject& node, std::optional<Rect>& rect) const {
    rect = CanvasRect();
    if (rect->Contains(point_)) return true;
    size_t top = frames_.size() - 1;
    const Frame& f = frames_[top];
    Vector2 parentSize{};
    if (f.chained) parentSize = {frames_[top - 1].r.width, frames_[top - 1].r.height};
    UiBounds::Parts parts = UiBounds::Of(node, parentSize, f.chained);
    if (UiBounds::MayHold(parts.loose, point_)) return true;
    UiBounds::Box b = parts.inParent;
    if (f.chained && !UiBounds::IsEmpty(b)) {
      // Every step is monotone in each axis, so the mapped corners bound the mapped box.
      Vector2 p = ToCanvas(top - 1, {b.x0, b.y0}), q = ToCanvas(top - 1, {b.x1, b.y1});
      b = {std::fmin(p.x, q.x), std::fmin(p.y, q.y), std::fmax(p.x, q.x), std::fmax(p.y, q.y)};
      if (!UiBounds::IsFinite(b)) return true;
    }
    return UiBounds::MayHold(b, point_);
  }

  Graphic* Walk(const GameObject& node) {
    if (!node.activeInHierarchy() || node.destroyRequested()) return nullptr;
    // A subtree scaled to nothing (a closed panel) holds no point.
    Vector3 scale = node.transform().localScale();
    if (scale.x == 0 || scale.y == 0) return nullptr;
    bool blockedAbove = blocked_;
    blocked_ = BlockedAt(node, blockedAbove);
    if (blocked_ && pruneBlocked_) {
      blocked_ = blockedAbove;
      return nullptr;
    }
    PushFrame(node);
    std::optional<Rect> rect;
    // A subtree far from the point is not walked (a leaf is as cheap to walk as to ask).
    if (frames_.back().rt && !node.children().empty() && !SubtreeMayHold(node, rect)) {
      frames_.pop_back();
      blocked_ = blockedAbove;
      return nullptr;
    }
    size_t mark = viewports_.size();
    if (node.kinds() & kind::kScrollRect)
      node.ForEachComponent<ScrollRect>([&](const ScrollRect& scroll) {
        if (!scroll.enabled()) return;
        const RectTransform* v = scroll.viewport.Get();
        viewports_.push_back(v ? &v->gameObject() : &node);
      });
    bool clipped = false;
    if (std::find(viewports_.begin(), viewports_.end(), &node) != viewports_.end()) {
      if (frames_.back().rt && !rect) rect = CanvasRect();
      clipped = !(rect && rect->Contains(point_));
    }
    Graphic* hit = nullptr;
    const auto& children = node.children();
    for (auto it = children.rbegin(); !clipped && !hit && it != children.rend(); ++it)
      hit = Walk(**it);
    viewports_.resize(mark);
    if (!hit && !blocked_ && (node.kinds() & kind::kGraphic)) {
      const auto& comps = node.components();
      for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        Component* c = it->get();
        if (!(c->kinds() & kind::kGraphic) || c->destroyRequested()) continue;
        auto* g = static_cast<Graphic*>(c);
        if (Takes(*g, rect)) {
          hit = g;
          break;
        }
      }
    }
    frames_.pop_back();
    blocked_ = blockedAbove;
    return hit;
  }

  Vector2 point_;
  bool blocked_ = false;
  bool pruneBlocked_ = true;
  std::vector<Frame>& frames_;
  std::vector<const GameObject*>& viewports_;
  std::vector<const GameObject*>& above_;
};

// Whether the hit test may skip the subtrees fade groups block: asked once per raycast, for all
// its canvases (the walk changes nothing).
bool PrunesBlocked(const Scene& scene) {
  return !scene.FindObjectOfTypeWhere<CanvasGroup>(
      [](const CanvasGroup& g) { return g.enabled() && g.ignoreParentGroups; });
}

Graphic* HitInCanvas(const Canvas& canvas, Vector2 point, bool pruneBlocked,
                     TreeHit::Scratch& scratch) {
  return TreeHit(point, pruneBlocked, scratch).Run(canvas.gameObject());
}

// A point of the screen (in the default reference units) in the units of a screen canvas, which
// may have a reference resolution of its own (a 9:16 one is drawn over the same area).
Vector2 ScreenToCanvasUnits(const Canvas& canvas, Vector2 screen) {
  Vector2 ref = canvas.referenceResolution();
  return {screen.x * ref.x / Canvas::kReferenceResolution.x,
          screen.y * ref.y / Canvas::kReferenceResolution.y};
}

bool IsShown(const Button& b, Vector2 canvasSize) {
  if (!b.isActiveAndEnabled() || b.destroyRequested()) return false;
  const RectTransform* rt = b.gameObject().rectTransform();
  if (!rt) return false;
  Rect r = rt->CanvasRect();
  if (!(r.width > 0 && r.height > 0)) return false;
  // Off the canvas (panels spread out for editing) counts as closed.
  if (r.xMax() < 0 || r.yMax() < 0 || r.x > canvasSize.x || r.y > canvasSize.y) return false;
  CanvasGroup::Effect e = CanvasGroup::EffectOn(b.gameObject());
  return e.alpha > 0 && e.blocksRaycasts;
}

Button* TopCloseButton(const GameObject& node, Vector2 canvasSize) {
  if (!node.activeInHierarchy() || node.destroyRequested()) return nullptr;
  const auto& children = node.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Button* b = TopCloseButton(**it, canvasSize)) return b;
  if (node.name().find("Close") == std::string::npos) return nullptr;
  for (Button* b : node.GetComponents<Button>())
    if (IsShown(*b, canvasSize)) return b;
  return nullptr;
}

}  // namespace

struct InputSystem::Impl {
  struct Queued {
    enum class Kind { Pointer, Key, WorldTap };
    Kind kind = Kind::Pointer;
    PointerEvent pointer;
    Key key = Key::Back;
    Vector2 world;
  };

  // Where a pointer is: on the screen canvas (none over the bars or off the view) and in the world
  // (none without a camera).
  struct Where {
    std::optional<Vector2> screen;
    std::optional<Vector2> world;
  };

  struct Hit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector2 point;  // in that canvas' units
  };

  struct Press {
    bool onUi = false;
    Ref<Canvas> canvas;  // the canvas the press hit
    Ref<GameObject> pressTarget, clickTarget;
    Ref<ScrollRect> scroll;
    Ref<Slider> slider;
    Vector2 start, last;  // in the canvas' units (the screen canvas for world presses)
    bool dragging = false;
    bool dragTaken = false;  // a scroll view or the camera took the drag: no click, no tap
    // A press in the world, or on a world canvas's element that drags nothing of its own: a drag
    // scrolls the camera, measured on the screen (a world canvas moves with the camera).
    bool dragsCamera = false;
    Vector2 screenStart;
    float cameraStartY = 0;
  };

  Scene& scene;
  int width = 720, height = 1280;
  std::vector<Queued> queue;
  std::map<int, std::pair<Key, std::function<void()>>> keyListeners;
  std::map<int, std::function<void(bool, Vector2)>> pointerListeners;
  int nextListener = 1;
  std::map<int, Press> presses;
  Ref<InputField> focused;
  std::optional<std::pair<float, float>> scrollBounds;
  // Buffers the raycasts reuse (they hold nothing between two).
  mutable TreeHit::Scratch hitScratch;
  mutable std::vector<std::pair<SortKey, Canvas*>> keyedScratch;

  explicit Impl(Scene& s) : scene(s) {}

  Vector2 windowSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }

  // The screen canvas covers the camera's view: canvas fractions are viewport fractions.
  std::optional<Vector2> ScreenToWorld(Vector2 canvasPoint) const {
    Camera* cam = Camera::Main(scene);
    if (!cam) return std::nullopt;
    Vector2 ref = Canvas::kReferenceResolution;
    return cam->ViewportToWorldPoint({canvasPoint.x / ref.x, canvasPoint.y / ref.y, 0}).xy();
  }

  std::optional<Vector2> WorldToScreen(Vector2 world) const {
    Camera* cam = Camera::Main(scene);
    if (!cam || !cam->WorldRect().Contains(world)) return std::nullopt;
    Vector3 v = cam->WorldToViewportPoint({world.x, world.y, 0});
    Vector2 ref = Canvas::kReferenceResolution;
    return Vector2{v.x * ref.x, v.y * ref.y};
  }

  Where FromWindow(Vector2 windowPos) const {
    Where w;
    w.screen = Canvas::WindowToCanvas(windowPos, windowSize());
    if (w.screen) w.world = ScreenToWorld(*w.screen);
    return w;
  }

  SortKey CanvasKey(const Canvas& c) const {
    return scene.sortingLayers().Key(c.sortingLayer, c.sortingOrder);
  }

  // Root canvases, topmost first: screen canvases by sorting order, then world canvases by layer
  // and order; among equals the later one is drawn on top.
  std::vector<Canvas*> CanvasesTopFirst(Canvas::RenderMode mode) const {
    // Each canvas's key is looked up once (a layer is found by name), not at every comparison.
    std::vector<std::pair<SortKey, Canvas*>>& keyed = keyedScratch;
    keyed.clear();
    scene.FindObjectOfTypeWhere<Canvas>([&](Canvas& c) {
      if (c.enabled() && c.renderMode() == mode && IsRootCanvas(c) &&
          c.gameObject().rectTransform())
        keyed.emplace_back(
            mode == Canvas::RenderMode::WorldSpace ? CanvasKey(c) : SortKey{0, c.sortingOrder}, &c);
      return false;  // every canvas, in the scene's order
    });
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> list;
    list.reserve(keyed.size());
    for (auto it = keyed.rbegin(); it != keyed.rend(); ++it) list.push_back(it->second);
    return list;
  }

  std::optional<Hit> RaycastUi(const Where& where) const {
    const bool prune = PrunesBlocked(scene);
    if (where.screen)
      for (Canvas* c : CanvasesTopFirst(Canvas::RenderMode::ScreenSpace)) {
        Vector2 point = ScreenToCanvasUnits(*c, *where.screen);
        if (Graphic* g = HitInCanvas(*c, point, prune, hitScratch)) return Hit{g, c, point};
      }
    if (where.world)
      for (Canvas* c : CanvasesTopFirst(Canvas::RenderMode::WorldSpace)) {
        std::optional<Vector2> p = WorldToWorldCanvas(*c, *where.world);
        if (!p) continue;
        Graphic* g = HitInCanvas(*c, *p, prune, hitScratch);
        if (!g) continue;
        // A world canvas is drawn among the world's sprites: one drawn above it takes the tap.
        BoxCollider2D* above = TopCollider(*where.world);
        if (above && CanvasKey(*c) < above->sortKey()) return std::nullopt;
        return Hit{g, c, *p};
      }
    return std::nullopt;
  }

  // The point of `where` in the units of the canvas a press hit.
  std::optional<Vector2> PointIn(const Canvas* canvas, const Where& where) const {
    if (!canvas) return where.screen;
    if (canvas->renderMode() == Canvas::RenderMode::ScreenSpace) {
      if (!where.screen) return std::nullopt;
      return ScreenToCanvasUnits(*canvas, *where.screen);
    }
    if (!where.world) return std::nullopt;
    return WorldToWorldCanvas(*canvas, *where.world);
  }

  BoxCollider2D* TopCollider(Vector2 world) const {
    BoxCollider2D* best = nullptr;
    scene.FindObjectOfTypeWhere<BoxCollider2D>([&](BoxCollider2D& c) {
      if (c.HitTest(world) && (!best || !(c.sortKey() < best->sortKey()))) best = &c;
      return false;  // every collider, in the scene's order
    });
    return best;
  }

  void DeliverWorldTap(Vector2 world) {
    BoxCollider2D* best = TopCollider(world);
    if (!best) return;
    // Every component of the tapped object hears the tap.
    GameObject& target = best->gameObject();
    for (size_t i = 0; i < target.components().size(); ++i) {
      Component* c = target.components()[i].get();
      if (c->isActiveAndEnabled() && !c->destroyRequested()) c->OnTap();
    }
  }

  void EndEditUnless(const GameObject* target) {
    InputField* f = focused.Get();
    if (f && (!target || &f->gameObject() != target)) {
      if (f->isFocused()) f->EndEdit();
      focused.Reset();
    }
  }

  // Returns whether the press found no UI under it and ran no code (no field stopped editing):
  // then a release at once at the same point finds none either.
  bool Down(int id, const Where& where) {
    Press p;
    std::optional<Hit> hit = RaycastUi(where);
    bool quietMiss = false;
    if (hit) {
      p.onUi = true;
      p.canvas = hit->canvas;
      p.start = p.last = hit->point;
      GameObject* from = &hit->graphic->gameObject();
      GameObject* press = FindHandler(from, HandlesPress);
      GameObject* click = FindHandler(from, HandlesClick);
      GameObject* drag = FindHandler(from, HandlesDrag);
      EndEditUnless(click);
      p.pressTarget = press;
      p.clickTarget = click;
      if (drag) {
        p.scroll = ActiveComponent<ScrollRect>(*drag);
        p.slider = ActiveComponent<Slider>(*drag);
      }
      if (press) {
        for (Selectable* s : press->GetComponents<Selectable>()) s->SetPressed(true);
        if (auto* relay = ActiveComponent<PointerEventRelay>(*press)) relay->NotifyPointerDown();
      }
      if (Slider* s = p.slider.Get()) s->DragTo(hit->point);
      p.dragsCamera = !drag && hit->canvas->renderMode() == Canvas::RenderMode::WorldSpace;
    } else {
      InputField* f = focused.Get();
      quietMiss = !(f && f->isFocused());
      EndEditUnless(nullptr);
      if (!where.screen && !where.world) return quietMiss;  // on a letterbox bar: nothing to press
      p.start = p.last = where.screen.value_or(Vector2{});
      p.dragsCamera = true;
    }
    if (p.dragsCamera) {
      p.screenStart = where.screen.value_or(Vector2{});
      if (Camera* cam = Camera::Main(scene)) p.cameraStartY = cam->transform().position().y;
    }
    presses[id] = p;
    return quietMiss;
  }

  void Move(int id, const Where& where) {
    auto it = presses.find(id);
    if (it == presses.end()) return;
    Press& p = it->second;
    if (p.dragsCamera) {
      if (!where.screen) return;
      if (!p.dragging && Vector2::Distance(*where.screen, p.screenStart) > kDragThreshold)
        p.dragging = true;
      if (p.dragging) {
        p.dragTaken = true;
        ScrollCamera(p, *where.screen);
      }
      return;
    }
    std::optional<Vector2> point = p.onUi ? PointIn(p.canvas.Get(), where) : where.screen;
    if (!point) return;
    if (!p.dragging && Vector2::Distance(*point, p.start) > kDragThreshold) p.dragging = true;
    if (p.dragging) {
      if (Slider* s = p.slider.Get()) {
        s->DragTo(*point);
      } else if (ScrollRect* sr = p.scroll.Get()) {
        sr->ScrollBy(*point - p.last);
        p.dragTaken = true;
      }
    }
    p.last = *point;
  }

  void ScrollCamera(const Press& p, Vector2 point) {
    Camera* cam = Camera::Main(scene);
    if (!cam || !scrollBounds) return;
    float worldPerUnit = 2 * cam->orthographicSize / Canvas::kReferenceResolution.y;
    // The building follows the finger: dragging up moves the camera down.
    float y = p.cameraStartY - (point.y - p.screenStart.y) * worldPerUnit;
    y = math::Clamp(y, scrollBounds->first, scrollBounds->second);
    Vector3 pos = cam->transform().position();
    cam->transform().SetPosition({pos.x, y, pos.z});
  }

  // `knownMiss`: the press just before, at this point, found no UI (see Down).
  void Up(int id, const Where& where, bool cancelled, bool knownMiss = false) {
    auto it = presses.find(id);
    if (it == presses.end()) {
      if (cancelled) return;
      // A release without a press (a test's lone Up): a tap on the spot.
      Down(id, where);
      it = presses.find(id);
      if (it == presses.end()) return;
    }
    Press p = it->second;
    presses.erase(it);
    if (GameObject* press = p.pressTarget.Get()) {
      for (Selectable* s : press->GetComponents<Selectable>()) s->SetPressed(false);
      for (PointerEventRelay* r : press->GetComponents<PointerEventRelay>()) r->NotifyPointerUp();
    }
    if (cancelled || p.dragTaken) return;
    if (p.onUi) {
      GameObject* click = p.clickTarget.Get();
      if (!click) return;
      std::optional<Hit> hit = RaycastUi(where);
      if (!hit || FindHandler(&hit->graphic->gameObject(), HandlesClick) != click) return;
      Click(*click);
      return;
    }
    if (p.dragging || !where.world || (!knownMiss && RaycastUi(where))) return;
    DeliverWorldTap(*where.world);
  }

  void Click(GameObject& target) {
    Ref<GameObject> keep = &target;
    if (auto* relay = ActiveComponent<PointerEventRelay>(target)) relay->NotifyPointerClick();
    if (!keep) return;
    if (auto* b = ActiveComponent<Button>(target)) b->Click();
    if (!keep) return;
    if (auto* t = ActiveComponent<Toggle>(target)) t->Click();
    if (!keep) return;
    if (auto* f = ActiveComponent<InputField>(target); f && f->Focus()) focused = f;
  }

  void Back() {
    for (Canvas* c : CanvasesTopFirst(Canvas::RenderMode::ScreenSpace))
      if (Button* b = TopCloseButton(c->gameObject(), c->referenceResolution())) {
        b->Click();
        return;
      }
  }

  void Pointer(const PointerEvent& e) {
    Where where = FromWindow(e.windowPos);
    switch (e.type) {
      case PointerEvent::Type::Down:
        Down(e.pointerId, where);
        break;
      case PointerEvent::Type::Move:
        Move(e.pointerId, where);
        break;
      case PointerEvent::Type::Up:
        Up(e.pointerId, where, false);
        break;
      case PointerEvent::Type::Cancel:
        Up(e.pointerId, where, true);
        break;
    }
  }

  void WorldTap(Vector2 world) {
    Where where;
    where.world = world;
    where.screen = WorldToScreen(world);
    // A pointer id of its own, so a tap by a bot never mixes with a finger held down.
    constexpr int kBotPointer = -1;
    bool miss = Down(kBotPointer, where);
    // Nothing happens between the two, so the release's look for UI would find what the press's
    // did.
    Up(kBotPointer, where, false, miss);
  }
};

InputSystem::InputSystem(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {
  scene.Provide<InputSystem>(this);
}

InputSystem::~InputSystem() {
  if (impl_->scene.Service<InputSystem>() == this) impl_->scene.Provide<InputSystem>(nullptr);
}

void InputSystem::SetWindowSize(int width, int height) {
  impl_->width = width;
  impl_->height = height;
}

Vector2 InputSystem::windowSize() const { return impl_->windowSize(); }

void InputSystem::Queue(const PointerEvent& event) {
  Impl::Queued q;
  q.kind = Impl::Queued::Kind::Pointer;
  q.pointer = event;
  impl_->queue.push_back(q);
}

void InputSystem::QueueKey(Key key) {
  Impl::Queued q;
  q.kind = Impl::Queued::Kind::Key;
  q.key = key;
  impl_->queue.push_back(q);
}

int InputSystem::AddKeyListener(Key key, std::function<void()> fn) {
  int id = impl_->nextListener++;
  impl_->keyListeners[id] = {key, std::move(fn)};
  return id;
}

void InputSystem::RemoveKeyListener(int id) { impl_->keyListeners.erase(id); }

int InputSystem::AddPointerListener(std::function<void(bool, Vector2)> fn) {
  int id = impl_->nextListener++;
  impl_->pointerListeners[id] = std::move(fn);
  return id;
}

void InputSystem::RemovePointerListener(int id) { impl_->pointerListeners.erase(id); }

void InputSystem::Dispatch() {
  // Events queued while delivering (a listener tapping by code) wait for the next input step.
  auto queue = std::move(impl_->queue);
  impl_->queue.clear();
  for (const Impl::Queued& q : queue) {
    switch (q.kind) {
      case Impl::Queued::Kind::Pointer: {
        const PointerEvent& e = q.pointer;
        bool edge = e.type == PointerEvent::Type::Down || e.type == PointerEvent::Type::Up;
        if (edge && e.pointerId == 0 && !impl_->pointerListeners.empty()) {
          Vector2 fromBottom{e.windowPos.x, static_cast<float>(impl_->height) - e.windowPos.y};
          auto listeners = impl_->pointerListeners;
          for (auto& [id, fn] : listeners) fn(e.type == PointerEvent::Type::Down, fromBottom);
        }
        impl_->Pointer(e);
        break;
      }
      case Impl::Queued::Kind::WorldTap:
        impl_->WorldTap(q.world);
        break;
      case Impl::Queued::Kind::Key: {
        auto listeners = impl_->keyListeners;
        for (auto& [id, entry] : listeners)
          if (entry.first == q.key) entry.second();
        if (q.key == Key::Back) impl_->Back();
        break;
      }
    }
  }
}

void InputSystem::TapWindow(Vector2 windowPos) {
  Queue({PointerEvent::Type::Down, windowPos, 0});
  Queue({PointerEvent::Type::Up, windowPos, 0});
}

void InputSystem::TapCanvas(Vector2 canvasPos) {
  TapWindow(Canvas::CanvasToWindow(canvasPos, impl_->windowSize()));
}

void InputSystem::TapWorld(Vector2 worldPos) {
  Impl::Queued q;
  q.kind = Impl::Queued::Kind::WorldTap;
  q.world = worldPos;
  impl_->queue.push_back(q);
}

GameObject* InputSystem::ScreenUiAt(Vector2 canvasPos) const {
  Impl::Where where;
  where.screen = canvasPos;
  std::optional<Impl::Hit> hit = impl_->RaycastUi(where);
  return hit && hit->graphic ? &hit->graphic->gameObject() : nullptr;
}

bool InputSystem::UiTakesWorldTap(Vector2 worldPos) const { return UiAtWorld(worldPos) != nullptr; }

GameObject* InputSystem::UiAtWorld(Vector2 worldPos) const {
  Impl::Where where;
  where.world = worldPos;
  where.screen = impl_->WorldToScreen(worldPos);
  std::optional<Impl::Hit> hit = impl_->RaycastUi(where);
  return hit && hit->graphic ? &hit->graphic->gameObject() : nullptr;
}

void InputSystem::SetCameraScrollBounds(float minY, float maxY) {
  if (!(minY <= maxY)) {
    Log::Error("InputSystem: camera scroll bounds need min <= max (got " + std::to_string(minY) +
               ", " + std::to_string(maxY) + ")");
    return;
  }
  impl_->scrollBounds = std::make_pair(minY, maxY);
}

void InputSystem::ClearCameraScrollBounds() { impl_->scrollBounds.reset(); }

std::optional<std::pair<float, float>> InputSystem::cameraScrollBounds() const {
  return impl_->scrollBounds;
}

}  // namespace engine
