/*
 * Evaluates animation tracks and builds ready-made state machines as plain data. ValueAt turns
 * seconds into a progress from 0 to 1, bends it with Eased and blends from the start value towards
 * `to`. The lookups walk their lists in order, so the first of two equal names wins, and return
 * pointers that last only while those vectors are unchanged. States and transitions are tied
 * together by name alone, and Validate reports the names that do not resolve.
 */
#include "engine/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Math.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

float Eased(AnimatorController::Ease ease, float u) {
  using Ease = AnimatorController::Ease;
  switch (ease) {
    case Ease::Linear:
      return u;
    case Ease::In:
      return u * u;
    case Ease::Out:
      return 1 - (1 - u) * (1 - u);
    case Ease::InOut:
      // The halves meet at u = 0.5, where both formulas give 0.5.
      return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    case Ease::BackOut: {
      // Overshoots by about 10 % before settling: the "pop" of an opening panel.
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      // v runs from -1 to 0: u = 0 gives 1 - c3 + c1 = 0 and u = 1 gives 1, with values above 1 on
      // the way.
      float v = u - 1;
      return 1 + c3 * v * v * v + c1 * v * v;
    }
    case Ease::Bump:
      return std::sin(kPi * u);
  }
  return u;
}

// fmod(seconds, duration) for seconds >= 0 and duration > 0, bit for bit, without the library's
// bit-by-bit remainder loop. Worked out in double while the whole count n stays below 2^28: the
// quotient's rounding error (below n × 2^-53 <= 2^-25) is then smaller than the distance of two
// floats' quotient from a whole number it is not (over 2^-24), so its floor is n; n × duration is
// exact, and so is the difference, which is the remainder and fits a float.
float LoopRemainder(float seconds, float duration) {
  if (seconds < duration) return seconds;
  const double s = seconds, d = duration;
  double whole = std::floor(s / d);
  // Negated so that an infinite or NaN quotient takes the library path too.
  if (!(whole < 268435456.0)) return std::fmod(seconds, duration);
  return static_cast<float>(s - whole * d);
}

}  // namespace

float AnimatorController::Track::ValueAt(float seconds, float start) const {
  // Keeps the divisions below away from a zero duration; a NaN duration also ends here, and so
  // does a looping track without length.
  if (!(duration > 0)) return to;
  float u = loop ? LoopRemainder(std::fmax(seconds, 0.0f), duration) / duration
                 : math::Clamp01(seconds / duration);
  // Returns the exact end value instead of a rounded one. Bump ends where it began, and the sine
  // of a float pi is not exactly 0.
  if (!loop && u >= 1) return ease == Ease::Bump ? start : to;
  // The result may pass `to`: BackOut from 0.9 to 1 peaks at about 1.01, a tenth of the distance
  // beyond.
  return start + (to - start) * Eased(ease, u);
}

float AnimatorController::State::Length() const {
  float length = 0;
  // Looping tracks have no end to wait for, so a state with nothing else has length 0 and an
  // exit-time transition may leave it at the first test.
  for (const Track& t : tracks)
    if (!t.loop) length = std::max(length, t.duration);
  return length;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view stateName) const {
  for (const State& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

const AnimatorController::Parameter* AnimatorController::FindParameter(
    std::string_view parameterName) const {
  for (const Parameter& p : parameters)
    if (p.name == parameterName) return &p;
  return nullptr;
}

const AnimatorController::State* AnimatorController::DefaultState() const {
  // A misspelt default gives null, not the first state, and an Animator then enters no state by
  // itself.
  if (!defaultState.empty()) return FindState(defaultState);
  return states.empty() ? nullptr : &states.front();
}

bool AnimatorController::UsesFadeGroup() const {
  for (const State& s : states) {
    // Counts even without an alpha track, because entering the state writes to the same group;
    // Panel needs the group for this alone.
    if (s.interactive) return true;
    for (const Track& t : s.tracks)
      if (t.property == Track::Property::Alpha) return true;
  }
  return false;
}

std::vector<std::string> AnimatorController::Validate() const {
  std::vector<std::string> problems;
  std::string who = "Animator controller '" + name + "': ";
  if (states.empty()) problems.push_back(who + "has no states");
  if (!defaultState.empty() && !FindState(defaultState))
    problems.push_back(who + "unknown default state '" + defaultState + "'");
  for (const Transition& t : transitions) {
    if (!t.from.empty() && !FindState(t.from))
      problems.push_back(who + "transition from unknown state '" + t.from + "'");
    if (!FindState(t.to)) problems.push_back(who + "transition to unknown state '" + t.to + "'");
    // An empty condition list always holds, so such a transition would fire at the first test.
    if (t.conditions.empty() && !t.hasExitTime)
      problems.push_back(who + "transition to '" + t.to + "' has no condition and no exit time");
    for (const Condition& c : t.conditions)
      if (!FindParameter(c.parameter))
        problems.push_back(who + "condition on unknown parameter '" + c.parameter + "'");
  }
  return problems;
}

AnimatorController AnimatorController::Panel(std::string boolName) {
  using P = Track::Property;
  AnimatorController c;
  c.name = "Panel";
  c.parameters = {{boolName, ParameterType::Bool, 0}};
  // Track values stand in the order property, from, to, fromCurrent, duration, ease, loop. Open
  // and Close start from the current scale, so their `from` values are not used by an Animator.
  c.states = {
      {"Idle", {{P::Scale, 0, 0, false, 0, Ease::Linear, false}}, false},
      {"Open", {{P::Scale, 0, 1, true, 0.25f, Ease::BackOut, false}}, true},
      {"Close", {{P::Scale, 1, 0, true, 0.15f, Ease::In, false}}, false},
  };
  // Close to Open stands before Close to Idle, so when the bool is set again just as closing ends,
  // reopening wins.
  c.transitions = {
      {"Idle", "Open", {{boolName, Condition::Mode::If, 0}}, false},
      {"Close", "Open", {{boolName, Condition::Mode::If, 0}}, false},
      {"Open", "Close", {{boolName, Condition::Mode::IfNot, 0}}, false},
      {"Close", "Idle", {}, true},
  };
  c.defaultState = "Idle";
  return c;
}

AnimatorController AnimatorController::Show(std::string boolName) {
  using P = Track::Property;
  AnimatorController c;
  c.name = "Show";
  c.parameters = {{boolName, ParameterType::Bool, 0}};
  // Hide leaves the scale alone. Shown again during Hide, the panel's alpha carries on from its
  // current value while the scale restarts at 0.9.
  c.states = {
      {"Idle", {{P::Alpha, 0, 0, false, 0, Ease::Linear, false}}, false},
      {"Show",
       {{P::Alpha, 0, 1, true, 0.2f, Ease::Out, false},
        {P::Scale, 0.9f, 1, false, 0.25f, Ease::BackOut, false}},
       true},
      {"Hide", {{P::Alpha, 1, 0, true, 0.15f, Ease::In, false}}, false},
  };
  c.transitions = {
      {"Idle", "Show", {{boolName, Condition::Mode::If, 0}}, false},
      {"Hide", "Show", {{boolName, Condition::Mode::If, 0}}, false},
      {"Show", "Hide", {{boolName, Condition::Mode::IfNot, 0}}, false},
      {"Hide", "Idle", {}, true},
  };
  c.defaultState = "Idle";
  return c;
}

AnimatorController AnimatorController::Pulse(std::string triggerName) {
  using P = Track::Property;
  AnimatorController c;
  c.name = "Pulse";
  c.parameters = {{triggerName, ParameterType::Trigger, 0}};
  // Idle has no tracks and relies on Bump ending exactly at its start factor of 1. The peak is
  // 1.15, halfway through at 0.15 s.
  c.states = {
      {"Idle", {}, std::nullopt},
      {"Pulse", {{P::Scale, 1, 1.15f, false, 0.3f, Ease::Bump, false}}, std::nullopt},
  };
  c.transitions = {
      {"", "Pulse", {{triggerName, Condition::Mode::If, 0}}, false},
      {"Pulse", "Idle", {}, true},
  };
  c.defaultState = "Idle";
  return c;
}

}  // namespace engine
