#pragma once

#include <cstdint>

namespace engine {

// Frame time as game code reads it. The scene keeps the clocks as whole microseconds so that long
// runs and replays are exact; the float fields are derived from them every frame.
struct Time {
  static constexpr int64_t kFixedStepMicros = 20000;  // 0.02 s
  static constexpr int64_t kMaxDeltaMicros = 333300;  // 0.3333 s of catch-up at most

  float deltaTime = 0;          // this frame's game time (the fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;  // this frame's time before the time scale
  float fixedDeltaTime = 0.02f;
  float time = 0;  // game time since start (the fixed clock inside FixedUpdate)
  float unscaledTime = 0;
  float realtimeSinceStartup = 0;  // real time, never capped or scaled
  float timeScale = 1;
  int frameCount = 0;  // frames begun; the first Tick runs frame 1
  bool inFixedStep = false;

  int64_t timeMicros = 0;
  int64_t fixedTimeMicros = 0;
  int64_t realtimeMicros = 0;
  int64_t deltaMicros = 0;
};

// The fixed-step arithmetic of one frame, as a pure function: given the time not yet consumed by
// fixed steps and the frame's real duration, how much game time passes and how many fixed steps
// run.
struct FrameAdvance {
  int64_t gameDeltaMicros = 0;      // capped and scaled
  int64_t unscaledDeltaMicros = 0;  // capped
  int fixedSteps = 0;
  int64_t accumulatorMicros = 0;  // left over for the next frame
};

inline FrameAdvance AdvanceFrame(int64_t accumulatorMicros, int64_t frameMicros, float timeScale,
                                 int64_t fixedMicros = Time::kFixedStepMicros,
                                 int64_t maxDeltaMicros = Time::kMaxDeltaMicros) {
  FrameAdvance a;
  if (frameMicros < 0) frameMicros = 0;
  a.unscaledDeltaMicros = frameMicros < maxDeltaMicros ? frameMicros : maxDeltaMicros;
  double scaled = static_cast<double>(a.unscaledDeltaMicros) * (timeScale < 0 ? 0 : timeScale);
  a.gameDeltaMicros = static_cast<int64_t>(scaled + 0.5);
  int64_t acc = accumulatorMicros + a.gameDeltaMicros;
  if (fixedMicros > 0) {
    a.fixedSteps = static_cast<int>(acc / fixedMicros);
    acc -= static_cast<int64_t>(a.fixedSteps) * fixedMicros;
  }
  a.accumulatorMicros = acc;
  return a;
}

}  // namespace engine

namespace engine {

// Frame durations for a fixed frame rate in whole microseconds without drift: 60 frames of 1/60 s
// add up to exactly one second (16667, 16667, 16666, ...).
class FixedFramePacer {
 public:
  explicit FixedFramePacer(int framesPerSecond)
      : fps_(framesPerSecond > 0 ? framesPerSecond : 60) {}
  int64_t Next() {
    ++frame_;
    int64_t end = (frame_ * 1000000 * 2 + fps_) / (2 * fps_);  // rounded
    int64_t d = end - last_;
    last_ = end;
    return d;
  }
  int64_t elapsedMicros() const { return last_; }

 private:
  int64_t fps_;
  int64_t frame_ = 0;
  int64_t last_ = 0;
};

}  // namespace engine
