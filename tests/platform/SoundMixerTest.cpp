#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/SoundMixer.h"

namespace {

using platform::SoundMixer;
using Voice = platform::SoundOutput::Voice;
constexpr int kRate = platform::SoundOutput::kSampleRate;

// Interleaved stereo frames out of the mixer.
struct Block {
  std::vector<float> frames;
  float Left(size_t f) const { return frames[2 * f]; }
  float Right(size_t f) const { return frames[2 * f + 1]; }
  size_t size() const { return frames.size() / 2; }
  float Peak() const {
    float p = 0;
    for (float x : frames) p = std::max(p, std::fabs(x));
    return p;
  }
  // How many frames carry sound on the left.
  size_t Sounding() const {
    size_t n = 0;
    for (size_t f = 0; f < size(); ++f) n += std::fabs(Left(f)) > 1e-6f;
    return n;
  }
};

Block Mix(SoundMixer& m, int frames) {
  Block b;
  b.frames.resize(static_cast<size_t>(2 * frames));
  m.Mix(b.frames.data(), frames);
  return b;
}

Voice At(float volume, float pan = 0, float pitch = 1) {
  Voice v;
  v.volume = volume;
  v.pan = pan;
  v.pitch = pitch;
  return v;
}

std::vector<float> Constant(size_t n, float level) { return std::vector<float>(n, level); }

TEST(SoundMixer, AOneShotPlaysOnceAtItsVolumeAndPan) {
  SoundMixer m;
  m.Load(3, Constant(1000, 0.5f));
  ASSERT_TRUE(m.Play(3, At(0.8f)));
  Block centre = Mix(m, 2000);
  EXPECT_EQ(centre.Sounding(), 1000u);  // the clip, then silence
  EXPECT_NEAR(centre.Left(10), 0.5f * 0.8f * std::sqrt(0.5f), 1e-4);
  EXPECT_FLOAT_EQ(centre.Left(10), centre.Right(10));
  EXPECT_EQ(m.activeVoices(), 0);
  EXPECT_EQ(m.playsApplied(), 1);

  m.Play(3, At(1, -1));
  Block left = Mix(m, 100);
  EXPECT_NEAR(left.Left(10), 0.5f, 1e-4);
  EXPECT_NEAR(left.Right(10), 0, 1e-6);
  m.Play(3, At(1, 1));
  Block both = Mix(m, 100);
  EXPECT_NEAR(both.Left(10), 0.5f, 1e-4);  // the first, still sounding on the left
  EXPECT_NEAR(both.Right(10), 0.5f, 1e-4);
  EXPECT_EQ(m.activeVoices(), 2);
  Block right = Mix(m, 850);
  EXPECT_NEAR(right.Left(840), 0, 1e-6);  // the first has ended, the second goes on
  EXPECT_NEAR(right.Right(840), 0.5f, 1e-4);
}

TEST(SoundMixer, PitchIsAPlaybackRate) {
  SoundMixer m;
  m.Load(0, Constant(1000, 0.5f));
  m.Play(0, At(1, 0, 2));
  EXPECT_NEAR(static_cast<double>(Mix(m, 2000).Sounding()), 500, 1);
  m.Play(0, At(1, 0, 0.5f));
  EXPECT_NEAR(static_cast<double>(Mix(m, 4000).Sounding()), 2000, 2);
  // Between samples it interpolates: half-way along a ramp is half-way up it.
  m.Load(1, {0.0f, 1.0f, 0.0f});
  m.Play(1, At(1, -1, 0.5f));
  Block b = Mix(m, 4);
  EXPECT_NEAR(b.Left(1), 0.5f, 1e-5);
}

// Clips are kept in 16 bits scaled to their own peak: what comes out stays within half a step of
// that peak of the samples loaded (below the limiter's knee), quiet clips as precisely as loud
// ones, and silence stays silent.
TEST(SoundMixer, ClipsComeBackWithinTheirSixteenBitStep) {
  for (float peak : {0.75f, 0.001f}) {
    SoundMixer m;
    std::vector<float> clip(400);
    for (size_t i = 0; i < clip.size(); ++i)
      clip[i] = peak * std::sin(static_cast<float>(i) * 0.05f) * (i < 200 ? 0.01f : 1.0f);
    clip[7] = std::nanf("");
    m.Load(0, clip);
    m.Load(1, Constant(50, 0.0f));
    m.Play(0, At(1, -1));
    m.Play(1, At(1, 1));
    Block b = Mix(m, 400);
    float worst = 0;
    for (size_t i = 0; i < clip.size(); ++i)
      worst = std::max(worst, std::fabs(b.Left(i) - (i == 7 ? 0.0f : clip[i])));
    EXPECT_LE(worst, peak * 0.6f / 32767) << "peak " << peak;
    EXPECT_EQ(b.Right(3), 0.0f);
  }
}

// However many voices pile up, the output stays below full scale and keeps its shape below the
// limiter's knee.
TEST(SoundMixer, TheLimiterBendsLoudSumsInsteadOfClipping) {
  SoundMixer m;
  m.Load(0, Constant(4000, 0.9f));
  for (int i = 0; i < SoundMixer::kVoices; ++i) m.Play(0, At(1));
  Block b = Mix(m, 1000);
  EXPECT_LT(b.Peak(), 1.0f);
  EXPECT_GT(b.Peak(), 0.99f);
  EXPECT_FLOAT_EQ(SoundMixer::Limit(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(SoundMixer::Limit(-0.8f), -0.8f);
  float last = 0;
  for (float x = 0; x < 40; x += 0.01f) {
    float y = SoundMixer::Limit(x);
    ASSERT_GE(y, last) << x;
    ASSERT_LT(y, 1.0f) << x;
    ASSERT_FLOAT_EQ(SoundMixer::Limit(-x), -y);
    last = y;
  }
}

TEST(SoundMixer, AFullHouseOfVoicesGivesWayOldestFirst) {
  SoundMixer m;
  m.Load(0, Constant(10000, 0.01f));
  m.Load(1, Constant(10000, 0.02f));
  for (int i = 0; i < SoundMixer::kVoices; ++i) m.Play(0, At(1, -1));
  Mix(m, 10);
  m.Play(1, At(1, -1));
  Block b = Mix(m, 10);
  EXPECT_EQ(m.stolenVoices(), 1);
  EXPECT_EQ(m.activeVoices(), SoundMixer::kVoices);
  EXPECT_NEAR(b.Left(5), 0.01f * (SoundMixer::kVoices - 1) + 0.02f, 1e-4);
}

// An ambience glides in and out rather than starting or stopping at once, goes round its clip
// without end, and one loop per clip is kept.
TEST(SoundMixer, LoopsGlideBetweenLevelsAndGoRound) {
  SoundMixer m;
  m.Load(5, Constant(300, 0.5f));
  m.Loop(5, 1);
  const int glide = static_cast<int>(SoundMixer::kLoopGlideSeconds * kRate);
  Block in = Mix(m, glide + 1000);
  EXPECT_LT(in.Left(10), 0.01f);
  EXPECT_NEAR(in.Left(static_cast<size_t>(glide / 2)), 0.5f * 0.5f * std::sqrt(0.5f), 0.01f);
  EXPECT_NEAR(in.Left(static_cast<size_t>(glide + 500)), 0.5f * std::sqrt(0.5f), 1e-4);
  EXPECT_EQ(m.activeLoops(), 1);
  m.Loop(5, 0.5f);  // the same clip again: a new level, not a second loop
  Block down = Mix(m, glide + 10);
  EXPECT_EQ(m.activeLoops(), 1);
  EXPECT_NEAR(down.Left(static_cast<size_t>(glide + 5)), 0.25f * std::sqrt(0.5f), 1e-4);
  m.Loop(5, 0);
  Block out = Mix(m, glide + 10);
  EXPECT_GT(out.Left(10), 0.1f);
  EXPECT_NEAR(out.Left(static_cast<size_t>(glide + 5)), 0, 1e-6);
  EXPECT_EQ(m.activeLoops(), 0);
}

TEST(SoundMixer, StopEndsItsClipAndStopAllEverythingWithinMilliseconds) {
  SoundMixer m;
  m.Load(0, Constant(100000, 0.1f));
  m.Load(1, Constant(100000, 0.2f));
  m.Load(2, Constant(1000, 0.3f));
  m.Play(0, At(1, -1));
  m.Play(1, At(1, -1));
  m.Loop(2, 1);
  Mix(m, static_cast<int>(SoundMixer::kLoopGlideSeconds * kRate) + 10);
  const int fade = static_cast<int>(SoundMixer::kStopSeconds * kRate) + 2;
  m.Stop(1);
  Block b = Mix(m, fade + 10);
  EXPECT_GT(b.Left(0), 0.25f);  // a fade, not a cut
  EXPECT_NEAR(b.Left(static_cast<size_t>(fade + 5)), 0.1f + 0.3f * std::sqrt(0.5f), 1e-4);
  m.StopAll();
  Block after = Mix(m, fade + 10);
  EXPECT_NEAR(after.Left(static_cast<size_t>(fade + 5)), 0, 1e-6);
  EXPECT_EQ(m.activeVoices(), 0);
  EXPECT_EQ(m.activeLoops(), 0);
}

TEST(SoundMixer, TheMasterVolumeGlidesToItsLevel) {
  SoundMixer m;
  m.Load(0, Constant(20000, 0.5f));
  m.SetMasterVolume(0.5f);
  m.Play(0, At(1, -1));
  Block b = Mix(m, 5000);
  EXPECT_GT(b.Left(0), 0.4f);
  EXPECT_NEAR(b.Left(4000), 0.25f, 1e-4);
}

// What the game may hand it by mistake changes nothing it should not: ids out of range, values
// that are not numbers, a clip replaced while it plays.
TEST(SoundMixer, BadInputIsHarmless) {
  SoundMixer m;
  EXPECT_FALSE(m.Play(-1, At(1)));
  EXPECT_FALSE(m.Play(platform::SoundOutput::kMaxClips, At(1)));
  EXPECT_FALSE(m.Loop(99, 1));
  m.Load(99, Constant(10, 1));
  m.Load(0, {0.5f, std::nanf(""), 0.5f});
  EXPECT_EQ(m.ClipSize(0), 3u);
  m.Play(0, At(std::nanf(""), std::nanf(""), std::nanf("")));
  m.Play(0, At(1, 5, 100));
  m.Play(7, At(1));  // never loaded
  m.Loop(7, 1);
  Block b = Mix(m, 10);
  for (float x : b.frames) ASSERT_TRUE(std::isfinite(x));
  EXPECT_EQ(m.activeLoops(), 0);
  m.Load(1, Constant(1000, 0.5f));
  m.Play(1, At(1));
  m.Loop(1, 1);
  Mix(m, 10);
  m.Load(1, Constant(5, 0.1f));  // the old samples are gone: their voices end with them
  EXPECT_EQ(Mix(m, 10).Sounding(), 0u);
}

TEST(SoundMixer, AFullCommandRingDropsAndCountsRatherThanWaiting) {
  SoundMixer m;
  m.Load(0, Constant(10, 0.1f));
  int accepted = 0;
  for (int i = 0; i < SoundMixer::kCommandSlots + 10; ++i) accepted += m.Play(0, At(1)) ? 1 : 0;
  EXPECT_EQ(accepted, SoundMixer::kCommandSlots);
  EXPECT_EQ(m.droppedCommands(), 10);
  Mix(m, 1);
  EXPECT_TRUE(m.Play(0, At(1)));
}

// The audio thread mixing while the main thread posts: every command accepted is applied once.
TEST(SoundMixer, TheAudioThreadAndTheGameShareOnlyTheRing) {
  SoundMixer m;
  m.Load(0, Constant(64, 0.01f));
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> out(2 * 256);
    while (!done.load()) m.Mix(out.data(), 256);
    m.Mix(out.data(), 256);
  });
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    accepted += m.Play(0, At(0.5f)) ? 1 : 0;
    if (i % 64 == 0) std::this_thread::yield();
  }
  done.store(true);
  audio.join();
  EXPECT_EQ(m.playsApplied(), accepted);
  EXPECT_EQ(m.playsApplied() + m.droppedCommands(), 20000);
  EXPECT_GE(m.maxLatencyNanos(), m.lastLatencyNanos());
}

}  // namespace
