#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The state machine an Animator runs, as plain data: parameters, named states with procedural
// tracks, and transitions driven by the parameters. Built by the scene (there is no editor);
// Panel, Show and Pulse are the ready-made machines of the game's panels. An Animator keeps its
// own copy, so one description can serve many objects.
class AnimatorController {
 public:
  enum class ParameterType { Bool, Trigger, Float, Int };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: non-zero is set
  };

  struct Condition {
    // If: a bool or trigger is set (a number is non-zero). Greater, Less: a number against the
    // threshold. Equals, NotEquals: an int against the threshold.
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEquals };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
  };

  enum class Ease { Linear, In, Out, InOut, BackOut, Bump };

  // One property animated while a state runs. Scale values are factors of the object's rest scale
  // (x and y); alpha values go to the object's fade group.
  struct Track {
    enum class Property { Scale, Alpha };
    Property property = Property::Scale;
    float from = 1, to = 1;
    // Start from the value the property has when the state is entered instead of `from`.
    bool fromCurrent = false;
    float duration = 0;        // seconds; 0 holds `to` at once
    Ease ease = Ease::Linear;  // Bump goes from `from` to `to` and back within the duration
    bool loop = false;
    // The value after `seconds` in the state, starting from `start`.
    float ValueAt(float seconds, float start) const;
  };

  struct State {
    std::string name;
    std::vector<Track> tracks;
    // On entry, set the fade group's interactable and blocksRaycasts (a closed panel takes no
    // taps).
    std::optional<bool> interactive;
    // Seconds until every non-looping track has finished; 0 for a state without tracks.
    float Length() const;
  };

  struct Transition {
    // Empty: from any state; into the state already current only when a trigger fires it (so a
    // bool that stays set does not restart the state every frame).
    std::string from;
    std::string to;
    std::vector<Condition> conditions;  // all must hold
    bool hasExitTime = false;           // also wait until the state has played its Length
  };

  std::string name;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::string defaultState;  // the first state when empty

  const State* FindState(std::string_view stateName) const;
  const Parameter* FindParameter(std::string_view parameterName) const;
  const State* DefaultState() const;
  bool UsesFadeGroup() const;
  // What is wrong with the description, one line each; empty when it is sound.
  std::vector<std::string> Validate() const;

  // A stand-alone panel driven by a bool (default "IsOpen"): "Idle" (closed: scaled to nothing, no
  // taps), "Open" (pops up to its rest scale), "Close" (shrinks away, then "Idle").
  static AnimatorController Panel(std::string boolName = "IsOpen");
  // A catalogue panel driven by a bool (default "IsShow"): "Idle" (hidden: transparent, no taps),
  // "Show" (fades and grows in), "Hide" (fades out, then "Idle").
  static AnimatorController Show(std::string boolName = "IsShow");
  // A one-shot attention pulse fired by a trigger (default "Pulse"): "Idle", "Pulse" (swells by
  // 15 % and back, then "Idle"); firing again during a pulse restarts it.
  static AnimatorController Pulse(std::string triggerName = "Pulse");
};

}  // namespace engine
