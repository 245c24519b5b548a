#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/DeferredUpdate.h"
#include "engine/Ref.h"

namespace engine {

class Scene;
class Transform;
class RectTransform;
class Graphic;
class Image;
class RawImage;
class Text;
class CanvasGroup;
class ScrollRect;
class Canvas;
class Selectable;
class Button;
class Toggle;
class InputField;
class Slider;
class PointerEventRelay;
class BoxCollider2D;
class SpriteRenderer;
class SkeletonAnimation;
class ParticleSystem;
class Camera;
class Animator;

// The engine's own widget kinds, one bit each. A component carries the bits of every kind it is
// (an Image is also a Graphic) and an object the bits of all its components, so the per-frame
// walks (input, drawing, fade groups) and GetComponent of these kinds skip objects and components
// without casting. Game classes have no bit; their lookups cast as before.
namespace kind {
inline constexpr uint32_t kGraphic = 1u << 0;
inline constexpr uint32_t kImage = 1u << 1;
inline constexpr uint32_t kRawImage = 1u << 2;
inline constexpr uint32_t kText = 1u << 3;
inline constexpr uint32_t kCanvasGroup = 1u << 4;
inline constexpr uint32_t kScrollRect = 1u << 5;
inline constexpr uint32_t kCanvas = 1u << 6;
inline constexpr uint32_t kSelectable = 1u << 7;
inline constexpr uint32_t kButton = 1u << 8;
inline constexpr uint32_t kToggle = 1u << 9;
inline constexpr uint32_t kInputField = 1u << 10;
inline constexpr uint32_t kSlider = 1u << 11;
inline constexpr uint32_t kPointerEventRelay = 1u << 12;
inline constexpr uint32_t kBoxCollider2D = 1u << 13;
inline constexpr uint32_t kSpriteRenderer = 1u << 14;
inline constexpr uint32_t kSkeletonAnimation = 1u << 15;
inline constexpr uint32_t kParticleSystem = 1u << 16;
inline constexpr uint32_t kCamera = 1u << 17;
inline constexpr uint32_t kAnimator = 1u << 18;

// The bits of everything a component of type T is (T complete; the kinds need not be).
template <class T>
constexpr uint32_t BitsOf() {
  uint32_t k = 0;
  auto add = [&k]<class K>(uint32_t bit, K*) {
    if constexpr (std::is_base_of_v<K, T>) k |= bit;
  };
  add(kGraphic, static_cast<Graphic*>(nullptr));
  add(kImage, static_cast<Image*>(nullptr));
  add(kRawImage, static_cast<RawImage*>(nullptr));
  add(kText, static_cast<Text*>(nullptr));
  add(kCanvasGroup, static_cast<CanvasGroup*>(nullptr));
  add(kScrollRect, static_cast<ScrollRect*>(nullptr));
  add(kCanvas, static_cast<Canvas*>(nullptr));
  add(kSelectable, static_cast<Selectable*>(nullptr));
  add(kButton, static_cast<Button*>(nullptr));
  add(kToggle, static_cast<Toggle*>(nullptr));
  add(kInputField, static_cast<InputField*>(nullptr));
  add(kSlider, static_cast<Slider*>(nullptr));
  add(kPointerEventRelay, static_cast<PointerEventRelay*>(nullptr));
  add(kBoxCollider2D, static_cast<BoxCollider2D*>(nullptr));
  add(kSpriteRenderer, static_cast<SpriteRenderer*>(nullptr));
  add(kSkeletonAnimation, static_cast<SkeletonAnimation*>(nullptr));
  add(kParticleSystem, static_cast<ParticleSystem*>(nullptr));
  add(kCamera, static_cast<Camera*>(nullptr));
  add(kAnimator, static_cast<Animator*>(nullptr));
  return k;
}

// The bit naming exactly the kind T, or 0 when T is not one of them (a game class).
template <class T>
constexpr uint32_t BitOf() {
  using U = std::remove_cv_t<T>;
  constexpr std::pair<uint32_t, bool> table[] = {
      {kGraphic, std::is_same_v<U, Graphic>},
      {kImage, std::is_same_v<U, Image>},
      {kRawImage, std::is_same_v<U, RawImage>},
      {kText, std::is_same_v<U, Text>},
      {kCanvasGroup, std::is_same_v<U, CanvasGroup>},
      {kScrollRect, std::is_same_v<U, ScrollRect>},
      {kCanvas, std::is_same_v<U, Canvas>},
      {kSelectable, std::is_same_v<U, Selectable>},
      {kButton, std::is_same_v<U, Button>},
      {kToggle, std::is_same_v<U, Toggle>},
      {kInputField, std::is_same_v<U, InputField>},
      {kSlider, std::is_same_v<U, Slider>},
      {kPointerEventRelay, std::is_same_v<U, PointerEventRelay>},
      {kBoxCollider2D, std::is_same_v<U, BoxCollider2D>},
      {kSpriteRenderer, std::is_same_v<U, SpriteRenderer>},
      {kSkeletonAnimation, std::is_same_v<U, SkeletonAnimation>},
      {kParticleSystem, std::is_same_v<U, ParticleSystem>},
      {kCamera, std::is_same_v<U, Camera>},
      {kAnimator, std::is_same_v<U, Animator>},
  };
  for (const auto& [bit, same] : table)
    if (same) return bit;
  return 0;
}

}  // namespace kind

// A node of the scene: a name, an active flag, a layer, a parent and ordered children, a Transform
// (or a RectTransform for UI) and components, which it owns. The Scene owns every GameObject; hold
// other objects through Ref<GameObject>, which reads as none once the object is destroyed.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Deactivating stops the updates and ends the tasks of every component below; activating runs
  // the Awake of components that never had one.
  void SetActive(bool active);

  Scene& scene() const { return *scene_; }
  Transform& transform() const { return *transform_; }
  // The RectTransform of a UI object, or null.
  RectTransform* rectTransform() const { return isUi_ ? rectTransform_ : nullptr; }
  // The kind bits of its components (kind::); a bit may outlast its destroyed component until the
  // scene compacts, so it says "may have".
  uint32_t kinds() const { return kinds_; }

  GameObject* parent() const { return parent_; }
  GameObject& root();
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the valid range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // Moves the object under `parent` (null: to the scene's root) as its last child. With
  // keepWorldPosition the world position, rotation and scale stay; otherwise the local ones do.
  // A parent inside the object's own subtree is refused with a logged error.
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  bool IsChildOf(const GameObject& ancestor) const;  // true for the object itself
  // A descendant by relative path ("Panel/Button"), inactive ones included, or null.
  GameObject* FindChild(std::string_view path) const;
  // This object or its first descendant of that name, depth first, inactive ones included (not
  // those being destroyed), or null.
  GameObject* FindInChildren(std::string_view name) const;
  // The path from the root, "Canvas/Panel/Button".
  std::string Path() const;

  bool persistent() const { return persistent_; }
  bool destroyRequested() const { return destroyRequested_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // What GetComponents<T> lists, in that order, handed to `fn` without making the list (for the
  // engine's own kinds; `fn` must not add or remove components).
  template <class T, class Fn>
  void ForEachComponent(Fn&& fn) const;
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;
  friend class UiBounds;
  GameObject(Scene& scene, std::string name);

  // Marks the hit test's cached UI bounds of this object and of everything above it stale. A
  // stale object's ancestors are all stale, so the walk up stops at the first stale one.
  void MarkUiBoundsStale() {
    for (GameObject* o = this; o && !o->uiBoundsStale_; o = o->parent_) o->uiBoundsStale_ = true;
  }

  void AttachComponent(std::unique_ptr<Component> c, uint8_t hooks, uint32_t kinds,
                       const Component::FrameHooks& calls);
  void UpdateActiveInHierarchy();

  template <class T>
  static constexpr uint8_t HooksOf() {
    uint8_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
      h |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
      h |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
      h |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>)
      h |= Component::kStart;
    if constexpr (std::is_base_of_v<DeferredUpdate, T>) {
      static_assert(std::is_same_v<decltype(&T::Update), void (Component::*)()>,
                    "a DeferredUpdate advances in Advance, not in Update");
      h |= Component::kDeferred;
    }
    return h;
  }
  // T is the component's own class, so the qualified calls reach the same overrides as the
  // virtual ones.
  template <class T>
  static void CallUpdate(Component& c) {
    static_cast<T&>(c).T::Update();
  }
  template <class T>
  static void CallFixedUpdate(Component& c) {
    static_cast<T&>(c).T::FixedUpdate();
  }
  template <class T>
  static void CallLateUpdate(Component& c) {
    static_cast<T&>(c).T::LateUpdate();
  }
  template <class T>
  static const Component::FrameHooks& FrameHooksOf() {
    constexpr uint8_t h = HooksOf<T>();
    static constexpr Component::FrameHooks calls{
        h & Component::kUpdate ? &CallUpdate<T> : nullptr,
        h & Component::kFixedUpdate ? &CallFixedUpdate<T> : nullptr,
        h & Component::kLateUpdate ? &CallLateUpdate<T> : nullptr};
    return calls;
  }

  // The flags and links the frame's walks read first, the name after them.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool destroyRequested_ = false;
  bool isUi_ = false;
  mutable bool uiBoundsStale_ = true;  // UiBounds' cache on this object needs working out again
  uint32_t kinds_ = 0;
  Transform* transform_ = nullptr;
  RectTransform* rectTransform_ = nullptr;  // transform_ when it is one
  GameObject* parent_ = nullptr;
  Scene* scene_;
  int layer_ = 0;
  uint64_t serial_ = 0;  // creation order in the scene
  std::string name_;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  AttachComponent(std::move(owned), HooksOf<T>(), kind::BitsOf<T>(), FrameHooksOf<T>());
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  constexpr uint32_t bit = kind::BitOf<T>();
  if constexpr (bit != 0) {
    if (!(kinds_ & bit)) return nullptr;
    // The bit is only ever given to components that are a T.
    for (auto& c : components_)
      if ((c->kinds_ & bit) && !c->destroyed_) return static_cast<T*>(c.get());
  } else {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  constexpr uint32_t bit = kind::BitOf<T>();
  if constexpr (bit != 0) {
    if (!(kinds_ & bit)) return out;
    for (auto& c : components_)
      if ((c->kinds_ & bit) && !c->destroyed_) out.push_back(static_cast<T*>(c.get()));
  } else {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
  }
  return out;
}

template <class T, class Fn>
void GameObject::ForEachComponent(Fn&& fn) const {
  constexpr uint32_t bit = kind::BitOf<T>();
  static_assert(bit != 0, "ForEachComponent is for the engine's widget kinds");
  if (!(kinds_ & bit)) return;
  for (auto& c : components_)
    if ((c->kinds_ & bit) && !c->destroyed_) fn(*static_cast<T*>(c.get()));
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (GameObject* child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (GameObject* child : children_)
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
