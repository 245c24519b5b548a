/*
 * Keeps the tree of game objects and what depends on an object's place in it. An object sits in
 * its parent's child list or, without a parent, in the scene's root list, and the order of that
 * list is its sibling order. Whether it is active in the hierarchy is cached: SetActive and
 * SetParent recompute it down the subtree, then notify the scene if this object's state flipped.
 * Attached components are owned here and registered with the scene.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// Empty pieces are dropped, so "/a//b/" gives "a" and "b". The parts are views into `path` and
// must not outlive its characters.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  std::string old = std::move(name_);
  name_ = std::move(name);
  // Called once the new name is in place, so the scene gets both: the object carries the new one
  // and `old` the previous.
  scene_->Renamed(*this, old);
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int GameObject::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  // 0 is also the answer when the list doesn't hold this object.
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The index counts positions after the object has been taken out, so it is the final place: in
  // A, B, C, moving A to 1 gives B, A, C. Values past the end put it last.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// The walk starts at the object itself, so an object counts as its own child; SetParent relies on
// this to refuse making an object its own parent.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("Cannot make '" + newParent->name() + "' the parent of its own ancestor '" + name_ +
               "'");
    return;
  }
  if (newParent && newParent->scene_ != scene_) {
    Log::Error("Cannot parent '" + name_ + "' to an object of another scene");
    return;
  }
  Transform& t = *transform_;
  // Objects with a RectTransform ignore keepWorldPosition and keep their local values.
  bool keep = keepWorldPosition && rectTransform() == nullptr;
  // Read before the relinking below, while the transform still hangs from the old parent.
  Vector3 worldPos = t.position();
  float worldRot = t.rotationZ();
  Vector3 worldScale = t.lossyScale();
  bool wasActive = activeInHierarchy_;

  auto& oldList = parent_ ? parent_->children_ : scene_->roots_;
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  if (parent_) parent_->MarkUiBoundsStale();
  parent_ = newParent;
  // The transform has its own parent link, which must change together with the object's.
  transform_->parent_ = parent_ ? parent_->transform_ : nullptr;
  (parent_ ? parent_->children_ : scene_->roots_).push_back(this);
  // Its rectangles now follow the new parent's, and the trees above both have changed.
  uiBoundsStale_ = true;
  if (parent_) parent_->MarkUiBoundsStale();

  if (keep) {
    t.SetPosition(worldPos);
    t.SetRotationZ(worldRot);
    Vector3 ps = parent_ ? parent_->transform().lossyScale() : Vector3{1, 1, 1};
    // World scale 2 under a parent of scale 4 gives local 0.5. An axis on which the parent's scale
    // is 0 can't be restored and gets 0.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    t.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  // An object moved under a parent already due for destruction shares its fate.
  if (parent_ && parent_->destroyRequested_ && !destroyRequested_) scene_->MarkDestroy(*this);

  UpdateActiveInHierarchy();
  if (wasActive != activeInHierarchy_) {
    if (activeInHierarchy_)
      scene_->Activated(*this);
    else
      scene_->Deactivated(*this);
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
  if (wasActive == activeInHierarchy_) return;
  if (activeInHierarchy_)
    scene_->Activated(*this);
  else
    scene_->Deactivated(*this);
}

// Sets its own flag before descending, because each child reads its parent's. Components are
// refreshed even where the flag stays the same.
void GameObject::UpdateActiveInHierarchy() {
  activeInHierarchy_ = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
  for (auto& c : components_) scene_->RefreshLive(*c);
  for (GameObject* c : children_) c->UpdateActiveInHierarchy();
}

// Takes the first match at each level and never backtracks: for "a/b", if the first "a" has no
// "b", a second "a" isn't tried. A path without names gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* o = this;
  for (std::string_view part : SplitPath(path)) {
    const GameObject* next = nullptr;
    for (GameObject* c : o->children_)
      if (c->name_ == part && !c->destroyRequested_) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    o = next;
  }
  return o == this ? nullptr : const_cast<GameObject*>(o);
}

// Depth first, starting with the object itself. A branch whose top is marked for destruction is
// skipped whole.
GameObject* GameObject::FindInChildren(std::string_view name) const {
  if (destroyRequested_) return nullptr;
  if (name_ == name) return const_cast<GameObject*>(this);
  for (GameObject* c : children_)
    if (GameObject* found = c->FindInChildren(name)) return found;
  return nullptr;
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t hooks, uint32_t kinds,
                                 const Component::FrameHooks& calls) {
  // Taken before the move below empties `c`; the component stays at the same address.
  Component& ref = *c;
  ref.kinds_ = kinds;
  kinds_ |= kinds;
  ref.gameObject_ = this;
  ref.scene_ = scene_;
  ref.clock_ = &scene_->time();
  ref.ownTransform_ = transform_;  // null for the transform itself, which the scene then sets
  ref.destroyRequested_ = destroyRequested_;
  ref.RegisterIn(scene_->handles());
  components_.push_back(std::move(c));
  // Comes last, when the component has its links and is in the object's list.
  scene_->AddComponentToScene(ref, hooks, calls);
}

}  // namespace engine
