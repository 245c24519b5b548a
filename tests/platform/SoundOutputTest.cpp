/*
 * Checks the recorder of sound calls: what it keeps as events, what it only counts, and how
 * pausing and the event limit affect each.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/SoundOutput.h"
#include "platform/SoundRecorder.h"

namespace {

using platform::SoundRecorder;
using Voice = platform::SoundOutput::Voice;

TEST(SoundRecorder, RecordsCallsInOrderAndDropsOneShotsWhilePaused) {
  SoundRecorder r;
  Voice v;
  v.volume = 0.5f;
  r.Play(2, v);
  r.Loop(4, 0.3f);
  r.Pause(true);
  r.Play(2, v);  // a moment that passed while paused: not heard later either
  r.Loop(4, 0.6f);
  r.Pause(false);
  r.Play(-1, v);
  r.Stop(4);
  r.SetMasterVolume(0.7f);
  r.StopAll();
  EXPECT_EQ(r.PlayCount(2), 1);
  // Three one-shots were asked for: one counts, one was dropped by the pause, and the one with id
  // -1 is not counted.
  EXPECT_EQ(r.PlayCount(), 1);
  EXPECT_EQ(r.droppedWhilePaused(), 1);
  EXPECT_EQ(r.LoopVolume(4), 0);
  EXPECT_FLOAT_EQ(r.masterVolume(), 0.7f);
  ASSERT_EQ(r.events().size(), 6u);
  EXPECT_EQ(r.events()[0].kind, SoundRecorder::Kind::Play);
  EXPECT_FLOAT_EQ(r.events()[0].voice.volume, 0.5f);
  // The 0.6 loop directly follows the 0.3 one, so neither the pause nor the one-shot dropped
  // during it left an event.
  EXPECT_EQ(r.events()[2].kind, SoundRecorder::Kind::Loop);  // loops keep their level while paused
  EXPECT_FLOAT_EQ(r.events()[2].voice.volume, 0.6f);
  EXPECT_EQ(r.events()[5].kind, SoundRecorder::Kind::StopAll);
}

TEST(SoundRecorder, AnEndlessRunKeepsCountingButStopsRecording) {
  SoundRecorder r;
  // Goes 50 past the limit: the event list stops growing while the play count takes in the extra
  // 50.
  for (size_t i = 0; i < SoundRecorder::kMaxEvents + 50; ++i) r.Play(1, {});
  EXPECT_EQ(r.events().size(), SoundRecorder::kMaxEvents);
  EXPECT_EQ(r.PlayCount(1), static_cast<int>(SoundRecorder::kMaxEvents + 50));
  r.Clear();
  EXPECT_TRUE(r.events().empty());
  EXPECT_EQ(r.PlayCount(), 0);
}

}  // namespace
