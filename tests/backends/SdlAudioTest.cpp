#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "backends/SdlAudio.h"
#include "engine/Log.h"
#include "support/ScopedEnv.h"

namespace {

// Under SDL's dummy driver (no sound card, as under CI) the real back-end opens, pulls from the
// mixer on its audio thread, and delivers what the game plays.
TEST(SdlAudio, PlaysThroughTheDummyDriver) {
  testsupport::ScopedEnv env;
  env.Set("SDL_AUDIODRIVER", "dummy");
  engine::LogCapture log;
  std::unique_ptr<platform::SoundOutput> out = platform::CreateSdlAudio();
  if (log.ContainsSubstring("without sound")) GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_TRUE(log.ContainsSubstring("sound: playing through SDL's dummy audio"));
  out->Load(0, std::vector<float>(4410, 0.5f));
  out->Play(0, {});
  out->Loop(0, 0.5f);
  // The device pulls about every 12 ms; wait for it (not a timing check: up to 5 s).
  for (int i = 0; i < 500 && out->stats().plays == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  platform::SoundOutput::Stats s = out->stats();
  EXPECT_EQ(s.plays, 1);
  EXPECT_GE(s.maxLatencyNanos, s.lastLatencyNanos);
  out->Pause(true);
  EXPECT_TRUE(out->paused());
  out->Play(0, {});  // dropped, not queued for later
  out->Pause(false);
  out->StopAll();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(out->stats().plays, 1);
}

// No device to be had: one line, and an output that accepts everything silently.
TEST(SdlAudio, WithoutADeviceTheGamePlaysOnSilently) {
  testsupport::ScopedEnv env;
  env.Set("SDL_AUDIODRIVER", "no-such-driver");
  engine::LogCapture log;
  std::unique_ptr<platform::SoundOutput> out = platform::CreateSdlAudio();
  ASSERT_NE(out, nullptr);
  size_t lines = 0;
  for (const auto& line : log.lines()) lines += line.text.find("sound:") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  EXPECT_TRUE(log.ContainsSubstring("the game plays on without sound"));
  out->Load(0, std::vector<float>(100, 0.5f));
  out->Play(0, {});
  out->Loop(0, 1);
  out->Pause(true);
  EXPECT_TRUE(out->paused());
  EXPECT_EQ(out->stats().plays, 0);
}

}  // namespace
