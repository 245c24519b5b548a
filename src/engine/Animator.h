#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Runs an AnimatorController on its object: holds the parameter values, the current state and
// its time, and writes the state's tracks to the object's scale and fade group.
//
// Every Update (so not while disabled or inactive): the first transition out of the current state
// whose conditions hold fires (consuming the triggers it tested), then the state's time advances by
// the frame time × speed and its tracks are applied. Play jumps at once, applying the new state's
// first pose in the same call. With speed 0 the state's time stands still: parameter transitions
// still switch states, but tracks and exit-time transitions wait. Parameter changes take effect at
// the next Update. The rest scale the tracks multiply is the object's scale when the controller is
// attached (a zero component counts as 1); a controller that fades adds a CanvasGroup to the
// object when it has none.
class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  float speed = 1;
  UpdateMode updateMode = UpdateMode::Normal;

  // Replaces the controller: parameters go back to their defaults, and (once awake) the default
  // state is entered. Problems in the description are logged.
  void SetController(AnimatorController controller);
  const AnimatorController& controller() const { return controller_; }
  bool hasController() const { return !controller_.states.empty(); }

  // Setting a parameter the controller does not declare logs a warning once per name and keeps the
  // value, so that GetBool reads it back; setting one of another type is logged and ignored.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // also: whether a trigger is set
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  // Moves on whenever a parameter's value changes (set, consumed, made or reset by a new
  // controller): while it stands still, setting a value just set again changes nothing.
  uint64_t parameterChanges() const { return parameterChanges_; }

  // Jumps to a state at once (restarting it when current). An unknown state is logged and ignored.
  bool Play(std::string_view stateName);
  // The scale the tracks' factors multiply. Set it when the scene changes the object's size after
  // attaching the controller; the current pose is written again with it.
  Vector3 restScale() const { return restScale_; }
  void SetRestScale(Vector3 scale);

  // The state entered (or about to be, before Awake); "" without a controller.
  const std::string& currentState() const;
  bool IsInState(std::string_view stateName) const { return currentState() == stateName; }
  float stateTime() const { return stateTime_; }
  // Time in the state over its length; 1 for a state without length.
  float normalizedTime() const;

  void Awake() override;
  void Update() override;

 private:
  // A parameter's value. Conditions and names point at slots; a slot a condition names that the
  // controller does not declare stays absent until game code sets it.
  struct Slot {
    std::string name;
    AnimatorController::ParameterType type = AnimatorController::ParameterType::Bool;
    float value = 0;
    bool present = false;
  };
  // The controller's transitions with names turned into indices when it is set, so the per-frame
  // test compares numbers.
  struct Condition {
    int slot;
    AnimatorController::Condition::Mode mode;
    float threshold;
  };
  struct Transition {
    int to = -1;  // a state index; -1 for an unknown state
    bool fromAny = false;
    bool hasExitTime = false;
    std::vector<Condition> conditions;
  };

  void Resolve();
  int IndexOf(std::string_view name) const;  // the slot of a name, or -1
  int SlotFor(std::string_view name);        // the slot of a name, made when new
  const Slot* Find(std::string_view name) const;
  void Set(std::string_view name, AnimatorController::ParameterType type, float value);
  bool Holds(const Condition& c) const;
  // Whether a transition may fire now. Nothing a transition tests has changed since none fired:
  // the answer is the same, unless an exit-time transition that waited for the state's end may go.
  bool MayTransition() const {
    return !settled_ || (waitsForEnd_ && stateTime_ >= lengths_[static_cast<size_t>(current_)]);
  }
  const Transition* NextTransition();  // the whole test, whatever MayTransition says
  void TakeTransition();               // fires the next transition, if any, consuming its triggers
  void Attach();
  void Enter(const AnimatorController::State& state);
  void ApplyPose();
  float CurrentValue(AnimatorController::Track::Property p) const;
  void WriteValue(AnimatorController::Track::Property p, float v);
  void WarnOnce(const std::string& key, const std::string& line);

  AnimatorController controller_;
  std::vector<Slot> slots_;
  std::vector<Transition> transitions_;
  // Per state: the transitions that may leave it, in the controller's order, and its length.
  std::vector<std::vector<int>> outOf_;
  std::vector<float> lengths_;
  int current_ = -1;          // index into controller_.states
  std::string pendingState_;  // asked for by Play before Awake
  float stateTime_ = 0;
  std::vector<float> trackStarts_;
  bool poseDone_ = false;  // every track is at its end value; nothing more to write
  // The last test found no transition to take, and no parameter value or state changed since;
  // `waitsForEnd_`: an exit-time transition was passed over because the state had not ended.
  bool settled_ = false;
  bool waitsForEnd_ = false;
  Vector3 restScale_{1, 1, 1};
  uint64_t parameterChanges_ = 0;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
