#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "platform/KeyValueStore.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"

// Loads the game-state record from the save store when its object is created. It must come
// first in the scene, before any component that reads the record at its own creation.
class loadStat : public engine::Component {
 public:
  void Awake() override { Load(Stats::getInstanse()); }

  // Fills every saved field from the store, key by key in the fixed order, each with its default
  // when absent. A damaged amount text (TextProblem) keeps the key's default with a logged
  // warning naming the key and the text, quoted and shortened; nothing is written back.
  static void Load(Stats& stats);
};

// Why a stored text of that kind is a damaged value ("is not a finite number"), or null when it
// is sound: amounts must be finite doubles, "exp" a finite float, "expToLvl" a whole number from 1
// to the largest float. The loader, `save check` and `save set` share this one rule.
const char* TextProblem(statkeys::Kind kind, std::string_view text);

// The problems `thermae save check` reports: keys of the record stored with the wrong type,
// damaged amount texts (TextProblem; the house banks' too), and, when the floors' place counts are
// given (index = floor), place counts below 0 or above the floor's places.
std::vector<std::string> CheckRecord(const platform::KeyValueStore& store,
                                     std::span<const int> placesPerFloor = {});

// Why a value of the record's key `key` (stored with the key's own type) is one the game never
// writes, or empty when it may be: a negative amount, experience or count, a level or experience
// target below 1, a number that is not finite. The words follow the value ("is negative").
std::string ValueProblem(const statkeys::Key& key, const platform::KeyValueStore::Entry& value);

// Why a value of the record's key `key` (stored with the key's own type) is one the game never
// writes, or empty when it may be: a negative amount, experience or count, a level or experience
// target below 1, a number that is not finite. The words follow the value ("is negative").
std::string ValueProblem(const statkeys::Key& key, const platform::KeyValueStore::Entry& value);

// Keeps the record in view for inspection; no other effect.
class StatsView : public engine::Component {
 public:
  bool isShownRealStats = false;
  Stats* stats = nullptr;
  void Awake() override {
    isShownRealStats = true;
    stats = &Stats::getInstanse();
  }
};
