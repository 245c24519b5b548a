#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

class VeltrixAgent;

// The one static entry to the publisher SDK, and the small scene component that brings the agent
// up. `Agent()` is what game code calls; the component, built with the main scene, creates the
// agent at its creation (once per run) and asks the remote configuration to apply pending values
// when it starts, after every creation step of the scene.
class Veltrix : public engine::Component {
 public:
  static constexpr std::string_view VeltrixVersion = "1.2.3";

  // The agent, created on first use when there is none. Null only when it cannot be created (a
  // logged error); callers treat it as always present.
  static VeltrixAgent* Agent();
  // True when this SDK's version is lower than `version`: two to four dotted numbers compared field
  // by field, a missing field lower than any given one (1.2 < 1.2.0). False, with a logged line,
  // for a text that is not such a version.
  static bool isNeedUpdate(std::string_view version);
  // "VeltrixSDK (1.2.3", the start of every SDK log line; messages continue with "): ".
  static std::string Tag();

  void Awake() override;
  void Start() override;

 private:
  friend class VeltrixAgent;
  static inline engine::Ref<VeltrixAgent> agent_;
};
