#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// The walking arithmetic every figure of a floor shares: positions count as the same point when
// they are closer than 1E-5 units (squared distance below 1E-10, in single precision), and a step
// moves at most its length toward the goal in the plane, landing exactly on a goal within reach.
// A missing waypoint (a hole in the scene's geometry) counts as reached, so that a figure skips
// that leg instead of waiting there for good.
struct Walking {
  using Row = std::vector<engine::Ref<engine::Transform>>;

  static bool Same(engine::Vector3 a, engine::Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
  }
  static bool At(const engine::Transform& self, const engine::Transform* point) {
    return !point || Same(self.position(), point->position());
  }
  static void StepToward(engine::Transform& self, engine::Vector3 goal, float length) {
    engine::Vector3 at = self.position();
    self.SetPosition(engine::Vector3::MoveTowards(at, {goal.x, goal.y, at.z}, length));
  }
  static void StepToward(engine::Transform& self, const engine::Transform* point, float length) {
    if (point) StepToward(self, point->position(), length);
  }
  // At(self, point), and when not there one step toward it: each position is worked out once.
  static bool ReachedOrStep(engine::Transform& self, const engine::Transform* point, float length) {
    if (!point) return true;
    engine::Vector3 at = self.position(), goal = point->position();
    if (Same(at, goal)) return true;
    self.SetPosition(engine::Vector3::MoveTowards(at, {goal.x, goal.y, at.z}, length));
    return false;
  }
  static void PutAt(engine::Transform& self, const engine::Transform* point) {
    if (point) self.SetPosition(point->position());
  }
  // Entry `index` of a waypoint row, or none.
  static engine::Transform* Entry(const Row& row, int index) {
    if (index < 0 || index >= static_cast<int>(row.size())) return nullptr;
    return row[static_cast<size_t>(index)].Get();
  }
  static engine::Transform* Last(const Row& row) {
    return row.empty() ? nullptr : row.back().Get();
  }
};
