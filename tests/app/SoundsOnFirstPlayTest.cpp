/*
 * Drives app::SoundsOnFirstPlay against an output that logs the calls reaching it and also mixes
 * them for real. The call log proves when a clip is rendered, the kept samples prove what was
 * rendered, and the mixer proves how it sounds beside one that had every clip loaded up front.
 * Each test gives the output away to the object under test and goes on reading it through a
 * reference.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SoundsOnFirstPlay.h"
#include "platform/SoundMixer.h"
#include "sound/SoundBook.h"

namespace {

using sound::SoundId;

// Notes what reaches the output, in order, and mixes it, so that a sound rendered when first
// played can be heard against one loaded before the first frame.
class Recording final : public platform::SoundOutput {
 public:
  std::vector<std::string> calls;
  // Holds samples in order of arrival, not by id: entry 0 belongs to the first "load" in calls.
  std::vector<std::vector<float>> loaded;
  platform::SoundMixer mixer;
  // Gates Play only; a Loop still reaches the mixer while paused.
  bool paused_ = false;

  void Load(int id, std::vector<float> samples) override {
    calls.push_back("load " + std::to_string(id));
    // The copy has to come before the move on the next line, which may leave samples empty.
    loaded.push_back(samples);
    mixer.Load(id, std::move(samples));
  }
  void Play(int id, const Voice& voice) override {
    calls.push_back("play " + std::to_string(id));
    // The call is logged above even when it is dropped here, so a paused play still shows up in
    // calls.
    if (!paused_) mixer.Play(id, voice);
  }
  void Loop(int id, float volume) override {
    calls.push_back("loop " + std::to_string(id));
    mixer.Loop(id, volume);
  }
  void Stop(int id) override { mixer.Stop(id); }
  void StopAll() override { mixer.StopAll(); }
  void SetMasterVolume(float volume) override { mixer.SetMasterVolume(volume); }
  void Pause(bool paused) override { paused_ = paused; }
  bool paused() const override { return paused_; }
};

std::string Call(const char* what, int id) { return std::string(what) + " " + std::to_string(id); }

std::vector<float> Mix(platform::SoundMixer& mixer, int frames) {
  // Two floats per frame: 512 frames need 1024.
  std::vector<float> out(static_cast<size_t>(2 * frames));
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(SoundsOnFirstPlayTest, ASoundIsRenderedOnceWhenFirstPlayedAndSoundsAsIfLoadedAtStart) {
  auto owned = std::make_unique<Recording>();
  // Taken before the move below empties owned; it stays usable while sounds keeps the output
  // alive.
  Recording& out = *owned;
  app::SoundsOnFirstPlay sounds(std::move(owned));
  EXPECT_TRUE(out.calls.empty()) << "nothing is rendered before it is wanted";

  const int coin = sound::ToInt(SoundId::Coin), water = sound::ToInt(SoundId::AmbienceWater);
  platform::SoundOutput::Voice voice{0.6f, 0.3f, 1.1f};
  sounds.Play(coin, voice);
  sounds.Play(coin, voice);
  sounds.Loop(water, 0);  // a loop asked to stay silent is not rendered
  sounds.Loop(water, 0.3f);
  EXPECT_EQ(out.calls, (std::vector<std::string>{Call("load", coin), Call("play", coin),
                                                 Call("play", coin), Call("loop", water),
                                                 Call("load", water), Call("loop", water)}))
      << "each rendered once, before its first play reaches the output";
  EXPECT_EQ(sounds.rendered(), 2);

  // The same samples as the start-up rendering of every sound, and the same mix.
  std::array<sound::Samples, sound::kSoundCount> all = sound::RenderAll();
  ASSERT_EQ(out.loaded.size(), 2u);
  EXPECT_EQ(out.loaded[0], all[static_cast<size_t>(coin)]);
  EXPECT_EQ(out.loaded[1], all[static_cast<size_t>(water)]);
  platform::SoundMixer eager;
  for (int id = 0; id < sound::kSoundCount; ++id) eager.Load(id, all[static_cast<size_t>(id)]);
  eager.Play(coin, voice);
  eager.Play(coin, voice);
  eager.Loop(water, 0);
  eager.Loop(water, 0.3f);
  // Each Mix call advances its mixer, so both must be asked for the same periods in step. Eight
  // periods of 512 cover 4096 frames, compared float for float.
  for (int period = 0; period < 8; ++period)
    ASSERT_EQ(Mix(out.mixer, 512), Mix(eager, 512)) << "period " << period;
}

TEST(SoundsOnFirstPlayTest, PausedPlaysAndLoadedOrUnknownClipsRenderNothing) {
  auto owned = std::make_unique<Recording>();
  Recording& out = *owned;
  app::SoundsOnFirstPlay sounds(std::move(owned));
  const int tap = sound::ToInt(SoundId::Tap), calm = sound::ToInt(SoundId::AmbienceCalm);
  sounds.Pause(true);
  sounds.Play(tap, {});     // dropped by the output: not worth rendering
  sounds.Loop(calm, 0.5f);  // goes on after the pause: rendered now
  sounds.Pause(false);
  // A clip supplied this way counts as loaded, so the next Play of tap adds no second load and
  // rendered() stays at 1.
  sounds.Load(tap, std::vector<float>(10, 0.25f));  // handed over by its owner
  sounds.Play(tap, {});
  sounds.Play(-1, {});
  // Ids run from 0 to kSoundCount - 1, so this is the first one past the end. Like -1 it is passed
  // on without a load.
  sounds.Play(sound::kSoundCount, {});
  EXPECT_EQ(out.calls,
            (std::vector<std::string>{Call("play", tap), Call("load", calm), Call("loop", calm),
                                      Call("load", tap), Call("play", tap), Call("play", -1),
                                      Call("play", sound::kSoundCount)}));
  EXPECT_EQ(sounds.rendered(), 1);
}

}  // namespace
