#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "platform/SoundRecorder.h"
#include "sound/SoundBook.h"
#include "state/CoinLimiter.h"
#include "state/GameSound.h"
#include "state/RouletteTicks.h"
#include "state/Stats.h"

namespace {

using platform::SoundRecorder;
using sound::SoundId;

constexpr int kCoin = sound::ToInt(SoundId::Coin);
constexpr int kTick = sound::ToInt(SoundId::RouletteTick);

TEST(CoinLimiter, PaymentsCloserThanTheGapMergeIntoTheNextClink) {
  struct Step {
    double amount;  // < 0: no payment, only the frame's check
    int64_t at;
    bool sounds;
    double clinkAmount;
    int payments;
  };
  const int64_t g = CoinLimiter::kGapMicros;
  const Step steps[] = {
      {5, 0, true, 5, 1},                      // the first sounds at once
      {1, 10, false, 0, 0},                    // too soon: waits
      {2, g / 2, false, 0, 0},                 // still waiting, merged
      {-1, g - 1, false, 0, 0},                // the frame before its time
      {-1, g, true, 3, 2},                     // the merged one, for both payments
      {-1, g + 1, false, 0, 0},                // nothing waiting
      {7, 3 * g, true, 7, 1},                  // after a quiet spell: at once
      {1e300, 3 * g + 1, false, 0, 0},         // huge and
      {std::nan(""), 3 * g + 2, false, 0, 0},  // damaged amounts are counted, never summed as NaN
      {-1, 4 * g, true, 1e300, 2},
      {1, 2 * g, true, 1, 1},  // a clock that went back does not hold coins for ever
  };
  CoinLimiter limiter;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    std::optional<CoinLimiter::Clink> c =
        s.amount >= 0 || std::isnan(s.amount) ? limiter.Offer(s.amount, s.at) : limiter.Due(s.at);
    ASSERT_EQ(c.has_value(), s.sounds);
    if (!c) continue;
    EXPECT_EQ(c->amount, s.clinkAmount);
    EXPECT_EQ(c->payments, s.payments);
  }
}

// A bare scene with a recording output and the game-side sound component.
class GameSoundScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats::getInstanse().sound = 1;
    scene.Provide<platform::SoundOutput>(&out);
    scene.CreateObject("Sound").AddComponent<GameSound>();
    Frame();
  }
  void TearDown() override { Stats::getInstanse().sound = 1; }
  void Frame(int64_t micros = 16667) { scene.TickMicros(micros, micros); }

  SoundRecorder out;
  engine::Scene scene;
};

TEST_F(GameSoundScene, PlaysAtTheCatalogueVolumeOnlyWhileAudible) {
  GameSound::Play(SoundId::Tap, 0.5f, -0.3f, 1.2f);
  ASSERT_EQ(out.events().size(), 1u);
  const SoundRecorder::Event& e = out.events()[0];
  EXPECT_EQ(e.id, sound::ToInt(SoundId::Tap));
  EXPECT_FLOAT_EQ(e.voice.volume, 0.5f * sound::Info(SoundId::Tap).volume);
  EXPECT_FLOAT_EQ(e.voice.pan, -0.3f);
  EXPECT_FLOAT_EQ(e.voice.pitch, 1.2f);

  for (int off : {0, 2, -1}) {  // anything but 1 is off, as with vibration
    Stats::getInstanse().sound = off;
    EXPECT_FALSE(GameSound::Audible());
    GameSound::Play(SoundId::LevelUp);
    GameSound::Coin(100);
    GameSound::Ambience(SoundId::AmbienceWater, 1);
  }
  EXPECT_EQ(out.PlayCount(), 1);
  EXPECT_EQ(out.LoopVolume(sound::ToInt(SoundId::AmbienceWater)), 0);

  Stats::getInstanse().sound = 1;
  out.Pause(true);
  EXPECT_FALSE(GameSound::Audible());
  GameSound::Play(SoundId::LevelUp);
  out.Pause(false);
  EXPECT_EQ(out.PlayCount(), 1);
  EXPECT_EQ(out.droppedWhilePaused(), 0);  // not even asked for
}

TEST_F(GameSoundScene, SwitchingOffSilencesWhatIsPlayingAtOnce) {
  GameSound::Ambience(SoundId::AmbienceSteam, 1);
  EXPECT_FLOAT_EQ(out.LoopVolume(sound::ToInt(SoundId::AmbienceSteam)),
                  sound::Info(SoundId::AmbienceSteam).volume);
  Stats::getInstanse().sound = 0;
  GameSound::SwitchChanged();
  EXPECT_EQ(out.events().back().kind, SoundRecorder::Kind::StopAll);
  EXPECT_EQ(out.LoopVolume(sound::ToInt(SoundId::AmbienceSteam)), 0);
  Stats::getInstanse().sound = 1;
  size_t before = out.events().size();
  GameSound::SwitchChanged();  // on again: nothing to stop
  EXPECT_EQ(out.events().size(), before);
}

// A payment every frame for two seconds (as a full spa makes them): a few clinks a second, each
// standing for the payments since the last, pitched for their sum.
TEST_F(GameSoundScene, CoinsArePacedAndMergedFrameByFrame) {
  for (int frame = 0; frame < 120; ++frame) {
    for (int k = 0; k < 5; ++k) GameSound::Coin(10);
    Frame();
  }
  Frame(200000);  // the last merged clink comes once its time has come, with no new payment
  int clinks = out.PlayCount(kCoin);
  const double seconds = 2.0 + 0.2;
  EXPECT_LE(clinks, static_cast<int>(seconds * 1e6 / CoinLimiter::kGapMicros) + 1);
  EXPECT_GE(clinks, 12);
  float lastPitch = 0;
  for (const SoundRecorder::Event& e : out.events()) {
    if (e.id != kCoin) continue;
    EXPECT_GE(e.voice.pitch, sound::CoinPitch(10) - 1e-6f);
    lastPitch = e.voice.pitch;
  }
  // A merged clink of a frame's worth of payments sounds for their sum, not for one of them.
  EXPECT_GT(lastPitch, sound::CoinPitch(10));
}

TEST_F(GameSoundScene, CoinsWaitingWhenTheSoundGoesOffAreNotHeardLater) {
  GameSound::Coin(1);
  GameSound::Coin(1);  // waits
  Stats::getInstanse().sound = 0;
  Frame(200000);
  Stats::getInstanse().sound = 1;
  Frame(200000);
  EXPECT_EQ(out.PlayCount(kCoin), 1);
}

// The wheel as the roulette turns it: the remaining angle eased at `rate` per second, but never
// slower than `minSpeed` degrees a second, from `from` down to `target`, at 60 frames a second.
struct Tick {
  double at;
  float pitch, volume;
};
std::vector<Tick> Spin(RouletteTicks& ticks, SoundRecorder& out, engine::Scene& scene, float from,
                       float target, float rate, float minSpeed) {
  std::vector<Tick> got;
  const float dt = 1.0f / 60;
  float rotation = from;
  ticks.Follow(rotation, dt);
  double t = 0;
  size_t seen = out.events().size();
  while (rotation > target) {
    float step = std::max((rotation - target) * std::min(1.0f, dt * rate), dt * minSpeed);
    rotation = std::max(target, rotation - step);
    scene.TickMicros(16667, 16667);
    t += dt;
    ticks.Follow(rotation, dt);
    for (; seen < out.events().size(); ++seen)
      if (out.events()[seen].id == kTick)
        got.push_back({t, out.events()[seen].voice.pitch, out.events()[seen].voice.volume});
  }
  return got;
}

TEST_F(GameSoundScene, RouletteTicksRaceThenSlowWithTheWheel) {
  RouletteTicks ticks;
  std::vector<Tick> got = Spin(ticks, out, scene, 3720, 240, 1.2f, 120);
  ASSERT_GT(got.size(), 20u);
  EXPECT_EQ(ticks.ticks(), static_cast<int>(got.size()));
  for (size_t i = 1; i < got.size(); ++i)
    EXPECT_GE(got[i].at - got[i - 1].at, RouletteTicks::kMinGapSeconds - 1e-4) << i;
  // The gaps at the end are several times those at the start, and the ticks lower and softer.
  double early = got[2].at - got[1].at, late = got.back().at - got[got.size() - 2].at;
  EXPECT_GT(late, 3 * early);
  EXPECT_GT(got.front().pitch, got.back().pitch);
  EXPECT_GT(got.front().volume, got.back().volume);
  // A new spin: the angle jumps up by whole turns, which is no tick of its own.
  size_t before = got.size();
  std::vector<Tick> again = Spin(ticks, out, scene, 3960, 3900, 0, 120);
  EXPECT_EQ(again.size(), 2u);  // 3930 and 3900, half a second apart at the slowest speed
  EXPECT_EQ(ticks.ticks(), static_cast<int>(before + again.size()));
}

}  // namespace
