#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "sound/SoundBook.h"

namespace {

using sound::Info;
using sound::kSampleRate;
using sound::Samples;
using sound::SoundId;
using sound::SoundInfo;

// The loudest adjacent-sample step inside a buffer: what "continuous" means for that sound.
float LargestStep(const Samples& s) {
  float step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
  return step;
}

float RmsOf(const Samples& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0;
}

class EverySound : public ::testing::TestWithParam<SoundInfo> {};

// Checked on the samples: the length and loudest level the catalogue promises, nothing at or past
// full scale, nothing that is not a number, and a sound one can hear.
TEST_P(EverySound, HasItsLengthAndPeakAndNeverClips) {
  const SoundInfo& info = GetParam();
  Samples s = sound::Render(info.id);
  ASSERT_EQ(s.size(), static_cast<size_t>(sound::SamplesFor(info.seconds)));
  EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
  EXPECT_NEAR(sound::Peak(s), info.peak, 1e-4);
  EXPECT_LT(sound::Peak(s), 0.9f);  // headroom for the mix
  EXPECT_GT(sound::Rms(s), info.peak * 0.05f) << "all but silent";
  EXPECT_GT(info.volume, 0);
  EXPECT_LE(info.volume, 1);
}

// A one-shot is heard the moment it is played and ends in silence; a loop goes round without a
// seam (the step from its end back to its start is no bigger than steps inside it).
TEST_P(EverySound, StartsAtOnceAndEndsCleanly) {
  const SoundInfo& info = GetParam();
  Samples s = sound::Render(info.id);
  ASSERT_GT(s.size(), 882u);
  if (info.loop) {
    EXPECT_LE(std::fabs(s.front() - s.back()), LargestStep(s));
    // No dip at the seam: the fold keeps the level where the head and tail meet.
    size_t quarter = static_cast<size_t>(kSampleRate / 4);
    EXPECT_GT(RmsOf(s, 0, quarter), 0.3f * sound::Rms(s));
    return;
  }
  // Within 5 ms the sound has reached a tenth of its peak: no dead air before a tap's answer.
  auto first =
      std::find_if(s.begin(), s.end(), [&](float x) { return std::fabs(x) >= 0.1f * info.peak; });
  ASSERT_NE(first, s.end());
  EXPECT_LT(first - s.begin(), kSampleRate * 5 / 1000);
  EXPECT_LT(std::fabs(s.front()), 0.05f * info.peak) << "starts with a click";
  EXPECT_EQ(s.back(), 0.0f);
  size_t tail = static_cast<size_t>(kSampleRate / 100);
  EXPECT_LT(RmsOf(s, s.size() - tail, s.size()), 0.02f) << "still loud when cut off";
}

INSTANTIATE_TEST_SUITE_P(SoundBook, EverySound, ::testing::ValuesIn(sound::Catalogue()),
                         [](const ::testing::TestParamInfo<SoundInfo>& p) {
                           return std::string(p.param.name);
                         });

TEST(SoundBook, NamesAreUniqueAndEachFindsItsSound) {
  std::set<std::string_view> names;
  for (int i = 0; i < sound::kSoundCount; ++i) {
    const SoundInfo& info = sound::Catalogue()[static_cast<size_t>(i)];
    EXPECT_EQ(sound::ToInt(info.id), i) << "catalogue out of order at " << info.name;
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
    EXPECT_EQ(sound::FindSound(info.name), info.id);
    EXPECT_FALSE(info.about.empty());
  }
  EXPECT_FALSE(sound::FindSound("Coin"));
  EXPECT_FALSE(sound::FindSound(""));
  EXPECT_TRUE(sound::Render(SoundId::Count).empty());
}

// The ambience sits under the effects: quieter in the buffer and at the volume it is played at.
TEST(SoundBook, AmbienceIsQuieterThanEveryEffect) {
  float loudestLoop = 0, quietestEffect = 1;
  for (const SoundInfo& info : sound::Catalogue()) {
    float level = info.peak * info.volume;
    if (info.loop)
      loudestLoop = std::max(loudestLoop, level);
    else if (info.id != SoundId::RouletteTick)  // a tick is a short click, quiet by nature
      quietestEffect = std::min(quietestEffect, level);
  }
  EXPECT_LT(loudestLoop, quietestEffect);
}

// The same on every run and every machine, and the same whether rendered one by one or all
// together on several threads.
TEST(SoundBook, RenderingIsDeterministic) {
  std::array<Samples, sound::kSoundCount> all = sound::RenderAll();
  for (const SoundInfo& info : sound::Catalogue()) {
    SCOPED_TRACE(std::string(info.name));
    EXPECT_EQ(all[static_cast<size_t>(sound::ToInt(info.id))], sound::Render(info.id));
  }
}

TEST(SoundBook, CoinPitchRisesALittleWithTheAmountAndStopsAtAFifth) {
  const float fifth = std::exp2(7.0f / 12);
  struct Case {
    double amount;
    float lo, hi;
  };
  const Case cases[] = {
      {0, 1, 1},
      {1, 1, 1},
      {-5, 1, 1},
      {10, 1.02f, 1.04f},
      {1e6, 1.2f, 1.25f},
      {1e12, fifth, fifth},
      {1e30, fifth, fifth},
      {std::nan(""), 1, fifth},
  };
  for (const Case& c : cases) {
    float p = sound::CoinPitch(c.amount);
    EXPECT_GE(p, c.lo - 1e-5f) << c.amount;
    EXPECT_LE(p, c.hi + 1e-5f) << c.amount;
  }
  float last = 0;
  for (double a = 1; a < 1e13; a *= 10) {
    EXPECT_GT(sound::CoinPitch(a) + 1e-6f, last) << a;
    last = sound::CoinPitch(a);
  }
}

TEST(SoundBook, RouletteTicksGetLowerAndSofterAsTheWheelSlows) {
  sound::TickVoice racing = sound::RouletteTickVoice(2000);
  sound::TickVoice settling = sound::RouletteTickVoice(120);
  sound::TickVoice still = sound::RouletteTickVoice(0);
  EXPECT_GT(racing.pitch, settling.pitch);
  EXPECT_GT(racing.volume, settling.volume);
  EXPECT_GE(settling.pitch, still.pitch);
  EXPECT_EQ(sound::RouletteTickVoice(-2000).pitch, racing.pitch);  // either way round
  for (const sound::TickVoice& v : {racing, settling, still}) {
    EXPECT_GT(v.pitch, 0.5f);
    EXPECT_LE(v.volume, 1);
  }
}

}  // namespace
