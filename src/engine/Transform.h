#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Position, z rotation (degrees, counter-clockwise) and scale of an object relative to its parent.
// World values are derived through the parent chain on every read; the scene is small enough that
// caching would cost more in invalidation than it saves.
class Transform : public Component {
 public:
  Transform() = default;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  float localRotationZ() const { return localRotationZ_; }
  void SetLocalRotationZ(float degrees) { localRotationZ_ = degrees; }
  Vector3 localScale() const { return localScale_; }
  // A UI element's scale places its children's rectangles: a change marks the hit test's cached
  // bounds stale.
  void SetLocalScale(Vector3 s) {
    bool same = math::FloatBits(s.x) == math::FloatBits(localScale_.x) &&
                math::FloatBits(s.y) == math::FloatBits(localScale_.y) &&
                math::FloatBits(s.z) == math::FloatBits(localScale_.z);
    localScale_ = s;
    if (isRect_ && !same) BoundsChanged();
  }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotationZ() const;
  void SetRotationZ(float worldDegrees);
  Vector3 lossyScale() const;

  // From this object's local space to world space and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Both of InverseTransformPoint(world) and lossyScale() in one walk up the parents (the same
  // arithmetic, so the same values).
  Vector3 InverseTransformPoint(Vector3 world, Vector3& lossyScaleOut) const;

  void Translate(Vector3 delta) { SetPosition(position() + delta); }

 protected:
  explicit Transform(bool isRect) : isRect_(isRect) {}
  // Marks the cached bounds of the UI tree this element is in stale.
  void BoundsChanged();

 private:
  friend class GameObject;
  friend class Scene;
  // The parent object's transform, kept by the object whenever its parent changes, so that world
  // values walk up without going through the objects.
  const Transform* parent_ = nullptr;
  bool isRect_ = false;  // a RectTransform
  Vector3 localPosition_{};
  float localRotationZ_ = 0;
  Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
