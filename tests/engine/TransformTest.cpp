#include <cstring>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The one-walk form gives what the two separate reads give, bit for bit, down a chain that
// turns, scales (unevenly, by zero, by a fraction) and moves at every level.
TEST(TransformTest, TheInverseWithScaleMatchesTheSeparateReadsExactly) {
  struct Level {
    Vector3 position, scale;
    float turn;
  };
  const Level chains[][3] = {
      {{{1.5f, -2, 3}, {1, 1, 1}, 0},
       {{0.1f, 0.2f, 0}, {0.7f, 1.3f, 1}, 33},
       {{-4, 9, -1}, {3, 0.25f, 2}, -71.5f}},
      {{{0, 0, 0}, {1, 1, 1}, 180}, {{2, 2, 2}, {0, 1, 1}, 0}, {{1, 1, 1}, {1, 1, 1}, 12}},
      {{{1e4f, -1e4f, 0}, {1e-3f, 1e3f, 1}, 90},
       {{0.3f, 0.3f, 0.3f}, {-1, 1, 1}, 45},
       {{0, 0, 5}, {1.1f, 0.9f, 1}, 0}},
  };
  const Vector3 points[] = {{0, 0, 0}, {1.25f, -7.5f, 3}, {-1e3f, 0.001f, -2}};
  for (const auto& chain : chains) {
    Scene scene;
    GameObject* parent = nullptr;
    for (const Level& l : chain) {
      GameObject& o = scene.CreateObject("level", parent);
      o.transform().SetLocalPosition(l.position);
      o.transform().SetLocalScale(l.scale);
      o.transform().SetLocalRotationZ(l.turn);
      parent = &o;
    }
    const Transform& t = parent->transform();
    for (Vector3 p : points) {
      Vector3 scale{-1, -1, -1};
      Vector3 local = t.InverseTransformPoint(p, scale);
      EXPECT_TRUE(SameBits(local, t.InverseTransformPoint(p)));
      EXPECT_TRUE(SameBits(scale, t.lossyScale()));
    }
  }
}

}  // namespace
