/*
 * Mixes 16-bit clips into interleaved stereo on the audio thread, steered by commands the main
 * thread posts into a single-producer, single-consumer ring. The public calls check and clamp
 * their arguments, then Post publishes a command; Mix drains the ring through Apply, adds
 * one-shots and loops, and finishes with the master gain and limiter. Voices point straight into
 * the clip table, which is why Put must not overlap Mix. Atomics carry the ring indices and the
 * statistics between threads; voice state belongs to the audio thread.
 */
#include "platform/SoundMixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {
namespace {

constexpr float kSampleRate = static_cast<float>(SoundOutput::kSampleRate);
constexpr float kMasterGlideSeconds = 0.02f;

int64_t NowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// std::clamp lets NaN through, so non-finite input takes the fallback: silence for a volume,
// centre for a pan, normal speed for a pitch.
float Clamped(float v, float lo, float hi, float fallback) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

bool ValidId(int id) { return id >= 0 && id < SoundOutput::kMaxClips; }

}  // namespace

SoundMixer::SoundMixer() = default;

// Scales by the clip's own peak so quiet clips use the full 16-bit range. With a peak of 0.5,
// scale is 0.5 / 32767: the peak is stored as 32767 and a sample of 0.1 as 6553. Non-finite
// samples become 0 first, or they would spoil the peak.
SoundMixer::Clip SoundMixer::MakeClip(std::vector<float> samples) {
  float peak = 0;
  for (float& x : samples) {
    if (!std::isfinite(x)) x = 0;
    peak = std::max(peak, std::fabs(x));
  }
  Clip clip;
  clip.scale = peak / 32767;
  clip.samples.resize(samples.size());
  // An all-zero clip has scale 0, so the peak test avoids dividing by it.
  for (size_t i = 0; i < samples.size(); ++i)
    clip.samples[i] = peak > 0 ? static_cast<int16_t>(std::lround(samples[i] / clip.scale)) : 0;
  return clip;
}

// Queued commands carry ids, not pointers, so a Play posted before a reload plays the new samples.
void SoundMixer::Put(int id, Clip clip) {
  if (!ValidId(id)) return;
  clips_[static_cast<size_t>(id)] = std::move(clip);
  // Voices still reading the old samples would read freed memory; a reload ends them.
  for (OneShot& v : voices_)
    if (v.id == id) v = OneShot{};
  for (LoopVoice& l : loops_)
    if (l.id == id) l = LoopVoice{};
}

size_t SoundMixer::ClipSize(int id) const {
  return ValidId(id) ? clips_[static_cast<size_t>(id)].size() : 0;
}

bool SoundMixer::Post(const Command& command) {
  uint32_t head = head_.load(std::memory_order_relaxed);
  uint32_t tail = tail_.load(std::memory_order_acquire);
  // Unsigned subtraction gives the fill level even after the counters wrap: head 3 and tail
  // 4294967294 give 5. The slot count divides 2^32, so the modulo indexing stays continuous across
  // the wrap as well.
  if (head - tail >= static_cast<uint32_t>(kCommandSlots)) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  ring_[head % kCommandSlots] = command;
  // The release store pairs with Mix's acquire load of head_, so the audio thread sees the slot's
  // contents before it sees the new index.
  head_.store(head + 1, std::memory_order_release);
  return true;
}

bool SoundMixer::Play(int id, const SoundOutput::Voice& voice) {
  if (!ValidId(id)) return false;
  Command c;
  c.kind = Command::Kind::Play;
  c.id = id;
  c.voice.volume = Clamped(voice.volume, 0, 1, 0);
  c.voice.pan = Clamped(voice.pan, -1, 1, 0);
  c.voice.pitch = Clamped(voice.pitch, 0.25f, 4, 1);
  c.postedNanos = NowNanos();
  return Post(c);
}

bool SoundMixer::Loop(int id, float volume) {
  if (!ValidId(id)) return false;
  Command c;
  c.kind = Command::Kind::Loop;
  c.id = id;
  c.voice.volume = Clamped(volume, 0, 1, 0);
  return Post(c);
}

bool SoundMixer::Stop(int id) {
  if (!ValidId(id)) return false;
  Command c;
  c.kind = Command::Kind::Stop;
  c.id = id;
  return Post(c);
}

bool SoundMixer::StopAll() {
  Command c;
  c.kind = Command::Kind::StopAll;
  return Post(c);
}

bool SoundMixer::SetMasterVolume(float volume) {
  Command c;
  c.kind = Command::Kind::Master;
  c.voice.volume = Clamped(volume, 0, 1, 1);
  return Post(c);
}

// The gains are the cosine and sine of one angle, so their squares sum to 1 and loudness holds as
// a sound moves. Pan 0 gives π/4 and about 0.707 on both sides; pan -1 gives 1 and 0.
void SoundMixer::PanGains(float pan, float& left, float& right) {
  float angle = (Clamped(pan, -1, 1, 0) + 1) * 0.25f * 3.14159265f;  // 0 .. π/2
  left = std::cos(angle);
  right = std::sin(angle);
}

// The bend starts with slope 1 at the knee, so the curve has no corner there. An input of 1.2 is
// 0.4 above the knee, twice the room of 0.2, giving 0.8 + 0.2 * tanh(2), about 0.993.
float SoundMixer::Limit(float x) {
  float a = std::fabs(x);
  if (a <= kLimiterKnee) return x;
  constexpr float kRoom = 1 - kLimiterKnee;
  float bent = kLimiterKnee + kRoom * std::tanh((a - kLimiterKnee) / kRoom);
  // tanh reaches 1 in single precision for large sums; stay a hair below full scale.
  bent = std::min(bent, 0.9999f);
  return x < 0 ? -bent : bent;
}

void SoundMixer::StartOneShot(const Command& c) {
  const Clip& clip = clips_[static_cast<size_t>(c.id)];
  if (clip.empty() || c.voice.volume <= 0) return;
  OneShot* slot = nullptr;
  for (OneShot& v : voices_)
    if (!v.clip) {
      slot = &v;
      break;
    }
  if (!slot) {
    // All busy: the oldest gives way.
    slot = &*std::min_element(
        voices_.begin(), voices_.end(),
        [](const OneShot& a, const OneShot& b) { return a.started < b.started; });
    stolen_.fetch_add(1, std::memory_order_relaxed);
  }
  // Starting from a fresh OneShot clears the position and any stop fade left by a stolen voice.
  OneShot v;
  v.clip = &clip;
  v.id = c.id;
  v.rate = c.voice.pitch;
  PanGains(c.voice.pan, v.left, v.right);
  v.left *= c.voice.volume;
  v.right *= c.voice.volume;
  v.started = ++startCounter_;
  *slot = v;
}

// A clip already looping keeps its slot, position and present gain, and only its glide changes.
// Going from 0 to 0.5 takes 0.6 s * 44100 = 26460 equal steps.
void SoundMixer::SetLoop(int id, float volume) {
  LoopVoice* slot = nullptr;
  for (LoopVoice& l : loops_)
    if (l.clip && l.id == id) slot = &l;
  if (!slot) {
    if (volume <= 0) return;
    const Clip& clip = clips_[static_cast<size_t>(id)];
    if (clip.empty()) return;
    for (LoopVoice& l : loops_)
      if (!l.clip) {
        slot = &l;
        break;
      }
    if (!slot) return;  // every loop slot taken: this ambience waits for a free one
    *slot = LoopVoice{};
    slot->clip = &clip;
    slot->id = id;
  }
  slot->target = volume;
  slot->step = (slot->target - slot->gain) / (kLoopGlideSeconds * kSampleRate);
}

void SoundMixer::Apply(const Command& c) {
  switch (c.kind) {
    case Command::Kind::Play: {
      StartOneShot(c);
      int64_t waited = NowNanos() - c.postedNanos;
      lastLatency_.store(waited, std::memory_order_relaxed);
      if (waited > maxLatency_.load(std::memory_order_relaxed))
        maxLatency_.store(waited, std::memory_order_relaxed);
      // The release pairs with the acquire in playsApplied(): a reader that sees this count also
      // sees latency values at least as recent.
      playsApplied_.fetch_add(1, std::memory_order_release);
      break;
    }
    case Command::Kind::Loop:
      SetLoop(c.id, c.voice.volume);
      break;
    case Command::Kind::Stop:
    case Command::Kind::StopAll: {
      bool all = c.kind == Command::Kind::StopAll;
      const float stopStep = -1.0f / (kStopSeconds * kSampleRate);
      // Scaling the step by the present fade makes any stop last kStopSeconds, about 353 samples.
      // A second stop during the fade starts that time again from the level reached.
      for (OneShot& v : voices_)
        if (v.clip && (all || v.id == c.id)) v.fadeStep = stopStep * v.fade;
      for (LoopVoice& l : loops_)
        if (l.clip && (all || l.id == c.id)) {
          l.target = 0;
          l.step = -l.gain / (kStopSeconds * kSampleRate);
        }
      break;
    }
    case Command::Kind::Master:
      masterTarget_ = c.voice.volume;
      break;
  }
}

void SoundMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  uint32_t tail = tail_.load(std::memory_order_relaxed);
  const uint32_t head = head_.load(std::memory_order_acquire);
  for (; tail != head; ++tail) Apply(ring_[tail % kCommandSlots]);
  // Published only after the commands have been applied, because Post may overwrite a slot as soon
  // as tail_ passes it.
  tail_.store(tail, std::memory_order_release);

  const size_t n = static_cast<size_t>(frames);
  std::fill(out, out + 2 * n, 0.0f);

  int voices = 0;
  for (OneShot& v : voices_) {
    if (!v.clip) continue;
    const Clip& clip = *v.clip;
    const size_t size = clip.size();
    for (size_t f = 0; f < n; ++f) {
      size_t i = static_cast<size_t>(v.position);
      if (i >= size) {
        v = OneShot{};
        break;
      }
      // Linear interpolation between neighbours: position 10.25 takes three quarters of sample 10
      // and a quarter of sample 11. Past the last sample the neighbour counts as 0.
      float frac = static_cast<float>(v.position - static_cast<double>(i));
      float next = i + 1 < size ? clip[i + 1] : 0.0f;
      float s = (clip[i] + (next - clip[i]) * frac) * v.fade;
      out[2 * f] += s * v.left;
      out[2 * f + 1] += s * v.right;
      v.position += v.rate;
      if (v.fadeStep < 0) {
        v.fade += v.fadeStep;
        if (v.fade <= 0) {
          v = OneShot{};
          break;
        }
      }
    }
    if (v.clip) ++voices;
  }

  int loops = 0;
  const float centre = 0.70710678f;  // equal-power centre
  for (LoopVoice& l : loops_) {
    if (!l.clip) continue;
    const Clip& clip = *l.clip;
    const size_t size = clip.size();
    for (size_t f = 0; f < n; ++f) {
      // The position is always a valid index: SetLoop refuses empty clips, the wrap below keeps it
      // in range, and Put resets loops of a replaced clip.
      float s = clip[l.position] * l.gain * centre;
      out[2 * f] += s;
      out[2 * f + 1] += s;
      if (++l.position >= size) l.position = 0;
      if (l.gain != l.target) {
        l.gain += l.step;
        // Rounded steps seldom land exactly on the target, so crossing it in the step's direction
        // snaps the gain and ends the glide.
        if ((l.step >= 0 && l.gain >= l.target) || (l.step < 0 && l.gain <= l.target))
          l.gain = l.target;
      }
    }
    // A loop that has faded out frees its slot; one just starting also has gain near 0, but its
    // positive target keeps it.
    if (l.gain <= 0 && l.target <= 0)
      l = LoopVoice{};
    else
      ++loops;
  }

  const float masterStep = 1.0f / (kMasterGlideSeconds * kSampleRate);
  for (size_t f = 0; f < n; ++f) {
    // A full 0 to 1 change takes 882 samples, a half change 441. Both channels of a frame share
    // one gain, so the glide does not shift the stereo image.
    if (master_ != masterTarget_) {
      if (master_ < masterTarget_)
        master_ = std::min(masterTarget_, master_ + masterStep);
      else
        master_ = std::max(masterTarget_, master_ - masterStep);
    }
    out[2 * f] = Limit(out[2 * f] * master_);
    out[2 * f + 1] = Limit(out[2 * f + 1] * master_);
  }
  activeVoices_.store(voices, std::memory_order_relaxed);
  activeLoops_.store(loops, std::memory_order_relaxed);
}

}  // namespace platform
