/*
 * Converts points, rotations and scales between an object's local space and the world by recursing
 * up the parent chain. Going out, each level scales, rotates, then translates; coming in, the
 * parents are undone first and each level reverses those steps. The world setters store a local
 * value worked out from the parents as they stand at the call.
 */
#include "engine/Transform.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {
namespace {

// Turns x and y about the z axis and keeps z: (1, 0) by 90 degrees gives about (0, 1).
[[gnu::noinline]] Vector3 RotateBy(Vector3 v, float degrees) {
  double r = static_cast<double>(degrees) * 0.017453292519943295;
  float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Most objects are not turned: that test stays in the caller.
inline Vector3 Rotate(Vector3 v, float degrees) { return degrees == 0 ? v : RotateBy(v, degrees); }

// Most objects are not scaled, and v / 1 is v: the division is skipped.
inline float SafeDivide(float v, float s) { return s == 1 ? v : s == 0 ? 0 : v / s; }

}  // namespace

void Transform::BoundsChanged() { gameObject().MarkUiBoundsStale(); }

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  Vector3 inParent = Rotate(scaled, localRotationZ_) + localPosition_;
  const Transform* parent = parent_;
  return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* parent = parent_;
  Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  Vector3 v = Rotate(inParent - localPosition_, -localRotationZ_);
  // An axis scaled by 0 yields 0, since its local coordinate cannot be recovered.
  return {SafeDivide(v.x, localScale_.x), SafeDivide(v.y, localScale_.y),
          SafeDivide(v.z, localScale_.z)};
}

Vector3 Transform::InverseTransformPoint(Vector3 world, Vector3& lossyScaleOut) const {
  const Transform* parent = parent_;
  Vector3 inParent = world;
  if (parent) {
    // This call fills lossyScaleOut with the parent's world scale, so it must come before the
    // multiplication below.
    inParent = parent->InverseTransformPoint(world, lossyScaleOut);
    lossyScaleOut = {lossyScaleOut.x * localScale_.x, lossyScaleOut.y * localScale_.y,
                     lossyScaleOut.z * localScale_.z};
  } else {
    lossyScaleOut = localScale_;
  }
  Vector3 v = Rotate(inParent - localPosition_, -localRotationZ_);
  return {SafeDivide(v.x, localScale_.x), SafeDivide(v.y, localScale_.y),
          SafeDivide(v.z, localScale_.z)};
}

Vector3 Transform::position() const {
  const Transform* parent = parent_;
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* parent = parent_;
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
  const Transform* parent = parent_;
  return (parent ? parent->rotationZ() : 0.0f) + localRotationZ_;
}

void Transform::SetRotationZ(float worldDegrees) {
  const Transform* parent = parent_;
  // With the parent at 30, a wanted 90 is stored as 60; angles are not wrapped to one turn.
  localRotationZ_ = worldDegrees - (parent ? parent->rotationZ() : 0.0f);
}

Vector3 Transform::lossyScale() const {
  const Transform* parent = parent_;
  if (!parent) return localScale_;
  Vector3 p = parent->lossyScale();
  // Scales multiply axis by axis and ignore rotation, so under a turned, unevenly scaled parent
  // the result is approximate.
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

}  // namespace engine
