/*
 * Turns a controller's names into slot and state indices, then steps the current state frame by
 * frame. SetController builds the tables, and Attach, reached from there or from Awake, enters the
 * first state. Transitions and Play both go through Enter, which captures the tracks' start values
 * and writes the first pose. `settled_` and `poseDone_` let a resting animator skip the transition
 * test and the pose writes, so code that changes what either one depends on has to clear it.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

using Type = AnimatorController::ParameterType;
using Property = AnimatorController::Track::Property;

void Animator::SetController(AnimatorController controller) {
  // Validation only logs: a faulty controller is installed all the same, with unknown target
  // states resolved to -1.
  for (const std::string& problem : controller.Validate()) Log::Warning(problem);
  controller_ = std::move(controller);
  Resolve();
  // The index belonged to the old state list; -1 keeps Update idle until Attach enters a state.
  current_ = -1;
  settled_ = false;
  warned_.clear();
  if (awoken()) Attach();
}

void Animator::Resolve() {
  ++parameterChanges_;
  slots_.clear();
  for (const auto& p : controller_.parameters) {
    // Two parameters with the same name share one slot, and the later one's type and default win.
    Slot& s = slots_[static_cast<size_t>(SlotFor(p.name))];
    s.type = p.type;
    s.value = p.defaultValue;
    s.present = true;
  }
  const auto& states = controller_.states;
  auto stateIndex = [&](const std::string& name) {
    const AnimatorController::State* st = controller_.FindState(name);
    // FindState returns a pointer into this same vector, so its distance from the start is the
    // index.
    return st ? static_cast<int>(st - states.data()) : -1;
  };
  transitions_.clear();
  outOf_.assign(states.size(), {});
  for (const auto& t : controller_.transitions) {
    Transition r;
    r.to = stateIndex(t.to);
    r.fromAny = t.from.empty();
    r.hasExitTime = t.hasExitTime;
    for (const auto& c : t.conditions)
      r.conditions.push_back({SlotFor(c.parameter), c.mode, c.threshold});
    int index = static_cast<int>(transitions_.size());
    transitions_.push_back(std::move(r));
    // A from-any transition is listed under each state, so declaration order is the priority. With
    // states A and B and the transitions any to B (0) and A to B (1), A gets {0, 1} and B gets
    // {0}.
    for (size_t k = 0; k < states.size(); ++k)
      if (t.from.empty() || t.from == states[k].name) outOf_[k].push_back(index);
  }
  lengths_.clear();
  for (const auto& st : states) lengths_.push_back(st.Length());
}

namespace {

// Parameter names are a few letters: comparing them in two overlapping word loads is cheaper than
// a call into the library for every SetBool the game makes each frame.
template <class Word>
bool SameEnds(const char* x, const char* y, size_t n) {
  // Needs n between one and two word sizes, so that the two loads cover the whole name: with n = 6
  // and 4-byte words they read characters 0-3 and 2-5. A smaller n would read outside the string.
  Word a0, a1, b0, b1;
  std::memcpy(&a0, x, sizeof(Word));
  std::memcpy(&b0, y, sizeof(Word));
  std::memcpy(&a1, x + n - sizeof(Word), sizeof(Word));
  std::memcpy(&b1, y + n - sizeof(Word), sizeof(Word));
  return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

bool SameName(const std::string& a, std::string_view b) {
  const size_t n = b.size();
  if (a.size() != n) return false;
  const char* x = a.data();
  const char* y = b.data();
  if (n >= 8) return n <= 16 ? SameEnds<uint64_t>(x, y, n) : std::memcmp(x, y, n) == 0;
  if (n >= 4) return SameEnds<uint32_t>(x, y, n);
  // Under 4 characters even the smaller word load would run past the name.
  for (size_t i = 0; i < n; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

}  // namespace

int Animator::IndexOf(std::string_view name) const {
  // A controller has a handful of parameters, and a size rarely matches: a walk compares fewer
  // characters than a tree would.
  for (size_t i = 0; i < slots_.size(); ++i)
    if (SameName(slots_[i].name, name)) return static_cast<int>(i);
  return -1;
}

int Animator::SlotFor(std::string_view name) {
  if (int at = IndexOf(name); at >= 0) return at;
  int index = static_cast<int>(slots_.size());
  // Growing the vector invalidates Slot references held by a caller, while indices stay good until
  // the next Resolve.
  slots_.push_back({std::string(name), AnimatorController::ParameterType::Bool, 0, false});
  return index;
}

void Animator::Awake() {
  if (hasController()) Attach();
}

// The order matters: the rest scale is read before Enter writes a pose over it, and the fade group
// exists before Enter looks for it.
void Animator::Attach() {
  Vector3 s = transform().localScale();
  restScale_ = {s.x == 0 ? 1 : s.x, s.y == 0 ? 1 : s.y, s.z};
  if (controller_.UsesFadeGroup() && !gameObject().GetComponent<CanvasGroup>())
    gameObject().AddComponent<CanvasGroup>();
  // A state asked for before Awake wins over the default; if the controller was replaced since and
  // lacks that name, the default is entered.
  const AnimatorController::State* state =
      pendingState_.empty() ? nullptr : controller_.FindState(pendingState_);
  pendingState_.clear();
  if (!state) state = controller_.DefaultState();
  if (state) Enter(*state);
}

void Animator::SetRestScale(Vector3 scale) {
  restScale_ = {scale.x == 0 ? 1 : scale.x, scale.y == 0 ? 1 : scale.y, scale.z};
  // With no state entered there is no pose to rewrite, and a later Attach reads the rest scale
  // from the transform again, replacing this one.
  if (current_ < 0) return;
  // A finished pose is otherwise not written again, so the new scale would not show.
  poseDone_ = false;
  ApplyPose();
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  if (current_ >= 0) return controller_.states[static_cast<size_t>(current_)].name;
  if (!pendingState_.empty()) return pendingState_;
  const AnimatorController::State* d = controller_.DefaultState();
  return d ? d->name : kNone;
}

// Not clamped: 0.5 s into a state of length 0.25 s gives 2.
float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  float length = controller_.states[static_cast<size_t>(current_)].Length();
  return length > 0 ? stateTime_ / length : 1;
}

void Animator::WarnOnce(const std::string& key, const std::string& line) {
  // Missing and mistyped parameters share the name as key, so a name is reported once until
  // SetController empties the set.
  if (warned_.insert(key).second) Log::Warning(line);
}

void Animator::Set(std::string_view name, Type type, float value) {
  int at = IndexOf(name);
  if (at < 0 || !slots_[static_cast<size_t>(at)].present) {
    WarnOnce(std::string(name), "Animator on '" + this->name() + "': controller '" +
                                    controller_.name + "' has no parameter '" + std::string(name) +
                                    "'");
    // The first call makes the slot present and fixes its type; later calls of that type take the
    // normal path below.
    Slot& s = slots_[static_cast<size_t>(SlotFor(name))];
    s.type = type;
    s.value = value;
    s.present = true;
    settled_ = false;
    ++parameterChanges_;
    return;
  }
  Slot& s = slots_[static_cast<size_t>(at)];
  if (s.type != type) {
    WarnOnce(std::string(name), "Animator on '" + this->name() + "': parameter '" +
                                    std::string(name) + "' has another type; the value is ignored");
    return;
  }
  // Equal values (0 and -0 too) hold the same conditions; a NaN never counts as unchanged.
  if (!(s.value == value)) settled_ = false;
  // Compared by bits, unlike the test above: 0 to -0 counts as a change here, and setting an
  // identical NaN again does not.
  if (math::FloatBits(s.value) != math::FloatBits(value)) ++parameterChanges_;
  s.value = value;
}

// An absent slot reads like an unknown name, so the getters fall back to false or 0. The type is
// not checked: GetInteger on a float parameter holding 2.7 returns 2.
const Animator::Slot* Animator::Find(std::string_view name) const {
  int at = IndexOf(name);
  if (at < 0) return nullptr;
  const Slot& s = slots_[static_cast<size_t>(at)];
  return s.present ? &s : nullptr;
}

void Animator::SetBool(std::string_view name, bool value) { Set(name, Type::Bool, value ? 1 : 0); }
bool Animator::GetBool(std::string_view name) const {
  const Slot* v = Find(name);
  return v && v->value != 0;
}
void Animator::SetTrigger(std::string_view name) { Set(name, Type::Trigger, 1); }
void Animator::ResetTrigger(std::string_view name) { Set(name, Type::Trigger, 0); }
void Animator::SetFloat(std::string_view name, float value) { Set(name, Type::Float, value); }
float Animator::GetFloat(std::string_view name) const {
  const Slot* v = Find(name);
  return v ? v->value : 0;
}
// The slot stores a float, so integers are exact only up to 2^24 in magnitude: 16777217 reads back
// as 16777216.
void Animator::SetInteger(std::string_view name, int value) {
  Set(name, Type::Int, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
  const Slot* v = Find(name);
  return v ? static_cast<int>(v->value) : 0;
}

bool Animator::Play(std::string_view stateName) {
  const AnimatorController::State* state = controller_.FindState(stateName);
  if (!state) {
    Log::Warning("Animator on '" + name() + "': no state '" + std::string(stateName) +
                 "' in controller '" + controller_.name + "'");
    return false;
  }
  if (!awoken()) {
    // The name is kept rather than the pointer, since SetController may replace the states before
    // Attach looks it up. A second Play before then overwrites the first.
    pendingState_ = state->name;
    return true;
  }
  Enter(*state);
  return true;
}

bool Animator::Holds(const Condition& c) const {
  using Mode = AnimatorController::Condition::Mode;
  const Slot& v = slots_[static_cast<size_t>(c.slot)];
  // An absent parameter fails every mode, even IfNot, instead of counting as 0.
  if (!v.present) return false;
  switch (c.mode) {
    case Mode::If:
      return v.value != 0;
    case Mode::IfNot:
      return v.value == 0;
    case Mode::Greater:
      return v.value > c.threshold;
    case Mode::Less:
      return v.value < c.threshold;
    case Mode::Equals:
      return v.value == c.threshold;
    case Mode::NotEquals:
      return v.value != c.threshold;
  }
  return false;
}

const Animator::Transition* Animator::NextTransition() {
  float length = lengths_[static_cast<size_t>(current_)];
  settled_ = false;
  bool waited = false;
  for (int index : outOf_[static_cast<size_t>(current_)]) {
    const Transition& t = transitions_[static_cast<size_t>(index)];
    // Checked before the conditions, so `waited` is also set for a transition whose conditions
    // would fail; that costs one more test when the state ends.
    if (t.hasExitTime && stateTime_ < length) {
      waited = true;
      continue;
    }
    if (t.fromAny && t.to == current_) {
      // Asks only whether a trigger is among the conditions; whether it is set is left to Holds.
      bool fired = std::any_of(t.conditions.begin(), t.conditions.end(), [&](const Condition& c) {
        const Slot& v = slots_[static_cast<size_t>(c.slot)];
        return v.present && v.type == Type::Trigger;
      });
      if (!fired) continue;
    }
    if (std::all_of(t.conditions.begin(), t.conditions.end(),
                    [&](const Condition& c) { return Holds(c); }))
      return &t;
  }
  settled_ = true;
  waitsForEnd_ = waited;
  return nullptr;
}

// Transitions are tested before the clock moves, so a state that reaches its end in this frame
// shows its end pose and is left at the next Update at the earliest. A state entered here already
// receives this frame's time.
void Animator::Update() {
  if (current_ < 0) return;
  // Most animators rest in a state whose pose is written and that no transition can leave: then
  // this is the whole frame, the state's clock moving on.
  if (MayTransition()) TakeTransition();
  float dt =
      (updateMode == UpdateMode::UnscaledTime ? time().unscaledDeltaTime : time().deltaTime) *
      speed;
  if (dt > 0) {
    stateTime_ = std::max(0.0f, stateTime_ + dt);
  } else {
    // A NaN must stop here: std::max(0.0f, NaN) returns 0 and would restart the state's clock.
    if (dt == 0 || std::isnan(dt)) return;
    stateTime_ = std::max(0.0f, stateTime_ + dt);
    poseDone_ = false;  // running back: the pose moves again
  }
  if (!poseDone_) ApplyPose();
}

void Animator::TakeTransition() {
  const Transition* t = NextTransition();
  if (!t) return;
  // Triggers the fired transition does not name stay set for later ones. Left set, a consumed
  // trigger would let a from-any transition such as Pulse's restart its state at each Update.
  for (const Condition& c : t->conditions) {
    Slot& v = slots_[static_cast<size_t>(c.slot)];
    if (v.present && v.type == Type::Trigger) {
      if (math::FloatBits(v.value) != 0) ++parameterChanges_;
      v.value = 0;
    }
  }
  // An unknown target uses up its triggers but leaves the current state running.
  if (t->to >= 0) Enter(controller_.states[static_cast<size_t>(t->to)]);
}

void Animator::Enter(const AnimatorController::State& state) {
  // The index comes from the address, so `state` must be an element of controller_.states, not a
  // copy.
  current_ = static_cast<int>(&state - controller_.states.data());
  stateTime_ = 0;
  settled_ = false;
  trackStarts_.clear();
  // Captured before the new pose is written: if Panel's Close interrupts Open at factor 0.6, it
  // shrinks from 0.6 without a jump.
  for (const auto& t : state.tracks)
    trackStarts_.push_back(t.fromCurrent ? CurrentValue(t.property) : t.from);
  // Applied on entry, so a panel stops taking taps as soon as it begins to close. An empty value
  // keeps the group's earlier setting.
  if (state.interactive) {
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) {
      group->interactable = *state.interactive;
      group->blocksRaycasts = *state.interactive;
    }
  }
  poseDone_ = false;
  ApplyPose();
}

void Animator::ApplyPose() {
  if (poseDone_ || current_ < 0) return;
  const AnimatorController::State& state = controller_.states[static_cast<size_t>(current_)];
  bool done = true;
  for (size_t i = 0; i < state.tracks.size(); ++i) {
    const auto& t = state.tracks[i];
    // Written before the end test, so the end value reaches the object before `poseDone_` stops
    // further writes. A state without tracks is done at once and keeps what the previous state
    // left.
    WriteValue(t.property, t.ValueAt(stateTime_, trackStarts_[i]));
    if (t.loop || stateTime_ < t.duration) done = false;
  }
  poseDone_ = done;
}

float Animator::CurrentValue(Property p) const {
  if (p == Property::Alpha) {
    auto* group = gameObject().GetComponent<CanvasGroup>();
    return group ? group->alpha() : 1;
  }
  // The inverse of WriteValue, judged by x alone: scale 1.5 with rest 3 gives 0.5. The rest
  // scale's x is kept non-zero for this division.
  return transform().localScale().x / restScale_.x;
}

void Animator::WriteValue(Property p, float v) {
  if (p == Property::Alpha) {
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->SetAlpha(v);
    return;
  }
  // Multiplies the rest scale, not the current one, so repeated writes do not compound.
  transform().SetLocalScale({restScale_.x * v, restScale_.y * v, restScale_.z});
}

}  // namespace engine
