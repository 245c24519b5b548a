#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"

using namespace engine;

namespace {

// Runs a function in its Update, where it sits in creation order.
struct Probe : Component {
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

SkeletonClip Loop(float duration) {
  SkeletonClip clip;
  clip.duration = duration;
  clip.loops = true;
  return clip;
}

// Frame times that are not all alike, so that a frame applied twice, skipped or applied with
// another frame's time shows in the sum.
double FrameSeconds(int frame) { return 1.0 / 60 + (frame % 7) * 0.0013; }

// Two skeletons go through the same life: one is read every frame (caught up frame by frame, as
// an Update would), the other only at the end, after thousands of frames, a time scale change,
// pauses, a scene time scale and a compaction of the scene's lists. Both hold the same bits, and
// those are what frame-by-frame arithmetic gives.
TEST(DeferredUpdateTest, ALateReadHoldsWhatEveryFrameWouldHaveLeft) {
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  GameObject& a = scene.CreateObject("Read", &root);
  GameObject& b = scene.CreateObject("Unread", &root);
  auto& read = a.AddComponent<SkeletonAnimation>();
  auto& unread = b.AddComponent<SkeletonAnimation>();
  read.SetAnimation("walk", Loop(0.7f), -1, 1.25f);
  unread.SetAnimation("walk", Loop(0.7f), -1, 1.25f);

  double expected = 0;  // by hand, frame by frame
  float scale = 1.25f;
  auto& probe = scene.CreateObject("Probe").AddComponent<Probe>();
  probe.onUpdate = [&] {
    if (read.isActiveAndEnabled())
      expected += static_cast<double>(scene.time().deltaTime) * std::fabs(scale);
    (void)read.elapsed();
  };
  std::vector<GameObject*> doomed;
  for (int i = 0; i < 400; ++i) doomed.push_back(&scene.CreateObject("Doomed"));

  for (int frame = 0; frame < 9000; ++frame) {
    if (frame == 900) {
      scale = -0.6f;
      read.SetTimeScale(scale);
      unread.SetTimeScale(scale);
    }
    if (frame == 1500) {
      read.SetEnabled(false);
      unread.SetEnabled(false);
    }
    if (frame == 1700) {
      read.SetEnabled(true);
      unread.SetEnabled(true);
    }
    if (frame == 2500) root.SetActive(false);
    if (frame == 2600) root.SetActive(true);
    if (frame == 3000) scene.SetTimeScale(2.5f);
    if (frame == 500)
      for (GameObject* o : doomed) scene.Destroy(*o);
    scene.Tick(FrameSeconds(frame));
  }
  EXPECT_EQ(read.elapsed(), static_cast<float>(expected));
  EXPECT_EQ(unread.elapsed(), read.elapsed());
  EXPECT_EQ(unread.phase(), read.phase());
}

// Inside the Update pass a read sees the frame's advance only from a component that comes after
// the skeleton; a skeleton stopped by an earlier component misses the frame, by a later one it
// has had it.
TEST(DeferredUpdateTest, AReadInTheUpdatePassSeesTheFrameOnceThePassIsPastIt) {
  Scene scene;
  auto& before = scene.CreateObject("Before").AddComponent<Probe>();
  GameObject& figure = scene.CreateObject("Figure");
  auto& skeleton = figure.AddComponent<SkeletonAnimation>();
  auto& after = scene.CreateObject("After").AddComponent<Probe>();
  skeleton.SetAnimation("walk", Loop(10));
  scene.Tick(0.1);  // Starts

  float seenBefore = -1, seenAfter = -1;
  before.onUpdate = [&] { seenBefore = skeleton.elapsed(); };
  after.onUpdate = [&] { seenAfter = skeleton.elapsed(); };
  scene.Tick(0.25);
  EXPECT_FLOAT_EQ(seenBefore, 0.1f);
  EXPECT_FLOAT_EQ(seenAfter, 0.35f);
  EXPECT_FLOAT_EQ(skeleton.elapsed(), 0.35f);

  before.onUpdate = [&] { skeleton.SetEnabled(false); };
  after.onUpdate = nullptr;
  scene.Tick(0.25);
  EXPECT_FLOAT_EQ(skeleton.elapsed(), 0.35f);

  skeleton.SetEnabled(true);
  before.onUpdate = nullptr;
  after.onUpdate = [&] { skeleton.SetEnabled(false); };
  scene.Tick(0.25);
  EXPECT_FLOAT_EQ(skeleton.elapsed(), 0.6f);
  scene.Tick(0.25);
  EXPECT_FLOAT_EQ(skeleton.elapsed(), 0.6f);

  // Switched on by an earlier component it takes this frame; by a later one, the next.
  before.onUpdate = [&] { skeleton.SetEnabled(true); };
  after.onUpdate = nullptr;
  scene.Tick(0.25);
  EXPECT_FLOAT_EQ(skeleton.elapsed(), 0.85f);
  skeleton.SetEnabled(false);
  before.onUpdate = nullptr;
  after.onUpdate = [&] { skeleton.SetEnabled(true); };
  scene.Tick(0.25);
  EXPECT_FLOAT_EQ(skeleton.elapsed(), 0.85f);
  after.onUpdate = nullptr;
  scene.Tick(0.25);
  EXPECT_FLOAT_EQ(skeleton.elapsed(), 1.1f);
}

// A one-shot effect ends in the frame its last particle dies whether it is looked at every frame
// or only once, long after; its clock stops there too.
TEST(DeferredUpdateTest, AnUnreadEffectEndsInTheSameFrame) {
  Scene scene;
  auto make = [&](const char* name) -> ParticleSystem& {
    auto& p = scene.CreateObject(name).AddComponent<ParticleSystem>();
    p.duration = 0.4f;
    p.emissionRate = 12;
    p.startLifetime = 0.55f;
    p.Play();
    return p;
  };
  ParticleSystem& watched = make("Watched");
  ParticleSystem& unwatched = make("Unwatched");
  int endedAt = -1;
  for (int frame = 0; frame < 300; ++frame) {
    scene.Tick(FrameSeconds(frame));
    if (endedAt < 0 && !watched.isPlaying()) endedAt = frame;
  }
  ASSERT_GT(endedAt, 0);
  EXPECT_FALSE(unwatched.isPlaying());
  EXPECT_EQ(unwatched.elapsed(), watched.elapsed());
  EXPECT_GE(watched.elapsed(), 0.95f);
  EXPECT_LT(watched.elapsed(), 0.95f + 0.03f);

  // Restarted and stopped part way, unread in between.
  watched.Play();
  unwatched.Play();
  for (int frame = 0; frame < 10; ++frame) scene.Tick(FrameSeconds(frame));
  watched.Stop();
  unwatched.Stop();
  EXPECT_EQ(unwatched.EmittedCount(), watched.EmittedCount());
  for (int frame = 0; frame < 20; ++frame) {
    scene.Tick(FrameSeconds(frame));
    (void)watched.AliveCount();
  }
  EXPECT_EQ(unwatched.isPlaying(), watched.isPlaying());
  EXPECT_EQ(unwatched.AliveCount(), watched.AliveCount());
  EXPECT_EQ(unwatched.elapsed(), watched.elapsed());
}

}  // namespace
