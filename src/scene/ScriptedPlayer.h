#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class stageController;

namespace scene {

class GameWorld;

// What one behaviour of a scripted player sees and may do: the world, the game time, and taps
// as a thumb gives them (on the screen, or on the world where the player would scroll to).
struct BotTurn {
  static constexpr double kBlockedSeconds = 10;
  // World points no scroll could uncover, and until when the player stops trying them.
  struct Blocked {
    engine::Vector2 point;
    double until;
  };

  GameWorld& world;
  double now;  // game seconds
  std::vector<Blocked>* blocked = nullptr;

  // Taps the centre of a screen element; false when it is not there.
  bool TapElement(engine::GameObject* element) const;
  // Taps the element of that name under `root` (a panel).
  bool TapNamed(engine::GameObject* root, std::string_view name) const;
  bool TapButton(engine::Button* button) const;
  // Taps a world point. Where a screen element (a side button, the title bar) covers it, the
  // player first scrolls the view so that it does not; false when no scroll uncovers it (and the
  // point is left alone for kBlockedSeconds).
  bool TapWorld(engine::Vector3 at) const;
  // Taps the first of these points of one thing (a figure's body, then its head...) that shows
  // uncovered as the view stands; when every one is covered, scrolls for the first as TapWorld.
  bool TapWorldAny(const std::vector<engine::Vector3>& points) const;
  // Taps the centre of an element of a world canvas (a floor's buttons), where it is in the world.
  bool TapWorldElement(engine::GameObject* element) const;
  // The open floors of the house on screen.
  std::vector<stageController*> FloorsOnScreen() const;
};

// One thing a scripted player does: it looks at the game and, when it has something to do, taps
// once. Behaviours may keep their own state between turns.
class BotBehaviour {
 public:
  virtual ~BotBehaviour() = default;
  // Returns whether it tapped.
  virtual bool Act(const BotTurn& turn) = 0;
};

// A scripted player for the headless runner and the tests: an ordered list of behaviours asked
// in turn, the first that taps ending the turn, at most one tap every kTapInterval seconds (five
// a second, as a quick thumb gives them). It plays only by tapping the screen and the world.
class ScriptedPlayer {
 public:
  static constexpr double kTapInterval = 0.2;
  // How often it looks again when there was nothing to tap.
  static constexpr double kLookInterval = 0.05;

  explicit ScriptedPlayer(GameWorld& world) : world_(world) {}
  virtual ~ScriptedPlayer() = default;

  // Adds a behaviour after the ones already there (later ones tap only when earlier ones did not).
  ScriptedPlayer& Add(std::unique_ptr<BotBehaviour> behaviour);
  // Call once per frame, after the frame; returns whether it tapped.
  bool Act();

 protected:
  GameWorld& world_;

 private:
  std::vector<std::unique_ptr<BotBehaviour>> behaviours_;
  std::vector<BotTurn::Blocked> blocked_;
  double nextTap_ = 0;
};

// A panel's open state as a player sees it: true once it has stood open for kSettle seconds (its
// opening animation done), so that taps land where its buttons rest.
class PanelWatch {
 public:
  static constexpr double kSettle = 0.6;
  bool Settled(bool open, double now);

 private:
  double since_ = -1;
};

}  // namespace scene
