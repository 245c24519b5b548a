/*
 * Stands in for an audio back-end by turning calls into state that can be queried. Playback and
 * volume calls append to a bounded event list, while per-clip counters and loop volumes are kept
 * beside it and stay correct after the list is full. Calls with an out-of-range id leave no trace.
 */
#include "platform/SoundRecorder.h"

namespace platform {
namespace {

bool ValidId(int id) { return id >= 0 && id < SoundOutput::kMaxClips; }

}  // namespace

void SoundRecorder::Record(const Event& e) {
  if (events_.size() < kMaxEvents) events_.push_back(e);
}

void SoundRecorder::Load(int id, std::vector<float> samples) {
  // Only the sample count is kept; the samples themselves are released on return.
  if (ValidId(id)) loaded_[static_cast<size_t>(id)] = samples.size();
}

void SoundRecorder::Play(int id, const Voice& voice) {
  if (!ValidId(id)) return;
  if (paused_) {
    ++dropped_;
    return;
  }
  ++playCounts_[static_cast<size_t>(id)];
  ++plays_;
  Record({Kind::Play, id, voice});
}

void SoundRecorder::Loop(int id, float volume) {
  if (!ValidId(id)) return;
  // Negative and NaN volumes fail the comparison and count as not looping, while the event below
  // keeps the volume as passed.
  loops_[static_cast<size_t>(id)] = volume > 0 ? volume : 0;
  Voice v;
  v.volume = volume;
  Record({Kind::Loop, id, v});
}

void SoundRecorder::Stop(int id) {
  if (!ValidId(id)) return;
  loops_[static_cast<size_t>(id)] = 0;
  Record({Kind::Stop, id, {}});
}

void SoundRecorder::StopAll() {
  loops_.fill(0);
  Record({Kind::StopAll, -1, {}});
}

void SoundRecorder::SetMasterVolume(float volume) {
  master_ = volume;
  Voice v;
  v.volume = volume;
  Record({Kind::MasterVolume, -1, v});
}

int SoundRecorder::PlayCount(int id) const {
  return ValidId(id) ? playCounts_[static_cast<size_t>(id)] : 0;
}

float SoundRecorder::LoopVolume(int id) const {
  return ValidId(id) ? loops_[static_cast<size_t>(id)] : 0;
}

size_t SoundRecorder::loadedSamples(int id) const {
  return ValidId(id) ? loaded_[static_cast<size_t>(id)] : 0;
}

// Loaded sizes, master volume and the pause flag survive along with the loops.
void SoundRecorder::Clear() {
  events_.clear();
  playCounts_.fill(0);
  plays_ = 0;
  dropped_ = 0;
}

}  // namespace platform
