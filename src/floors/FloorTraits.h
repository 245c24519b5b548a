#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "state/Stats.h"

// What sets one floor apart from the others, one row per floor index: its kind, how its places
// are laid out and used, the props that follow a treatment, the size of a star wave and the level
// that opens it. Where places, queues and waypoints stand is geometry and lives in
// assets/scene/floors.json; the place counts there agree with `rowPlaces` here. The table is
// constant data, read wherever a floor's behaviour used to depend on its index.
struct FloorTraits {
  // How a visitor climbs into a place and out again: into a tub slowly, into a bath or the pool
  // quickly, onto a bench, table, bed or mat with the chest clips. None: the walk-in clip.
  enum class Climb { None, Tub, Quick, Chest };
  // The clip a visitor plays while it is treated.
  enum class Treatment { None, Swim, Sit, MudBath, Mask, Sleep, Yoga, Shower };
  // What a visitor wears in the place: shown when the treatment begins, hidden when it ends.
  enum class Accessory { None, SweatDrop, Glasses, Hat };
  // The place's own prop that follows the treatment (the solarium's lid also swaps the place's
  // picture and closes over the visitor).
  enum class Prop { None, SolariumLid, TeaCups, ShowerWater };
  // When the floor opens: from the start, at `unlockLevel`, or `unlockLevel` levels after the
  // remote level that opens the second house.
  enum class Unlock { AtStart, AtLevel, AfterSecondHouse };

  std::string_view kind = {};  // its pictures are "floor/" + kind + "/..."
  // What the room sounds like while it is on screen: "water", "steam", "mud", "shower", "calm".
  std::string_view ambience = "calm";
  int rowPlaces = 3;  // places in each of the two rows
  // The places are pool lanes: a visitor gets in at the row's start and out by `poolDownPoint`.
  bool lanes = false;
  int starsPerWave = 6;  // star visitors one star wave brings at most
  Climb climb = Climb::None;
  float climbWait = 0.5f;   // seconds from the climb spot into the place (halved when boosted)
  float getOutWait = 0.8f;  // seconds of the get-out clip before the walk back (halved too)
  float getOutBelow = 0;    // how far below the place's centre the get-out pose stands
  Treatment treatment = Treatment::None;
  Accessory accessory = Accessory::None;
  Prop prop = Prop::None;
  std::string_view bubbles = {};  // the clip of the bubbles rising in each place; empty: none
  bool steam = false;             // steam over the room once the floor is open
  Unlock unlock = Unlock::AtStart;
  int unlockLevel = 0;

  int Places() const { return 2 * rowPlaces; }
  // The level at which the floor opens, none for the floor that is open from the start.
  std::optional<int> OpenLevel(int secondHouseLevel) const {
    switch (unlock) {
      case Unlock::AtLevel:
        return unlockLevel;
      case Unlock::AfterSecondHouse:
        return secondHouseLevel + unlockLevel;
      case Unlock::AtStart:
        break;
    }
    return std::nullopt;
  }

  // The row of floor `stage`; outside 0 to 11 a row with no kind, no props and no opening level.
  static constexpr const FloorTraits& Of(int stage);

  static const std::array<FloorTraits, Stats::kFloors> kRows;
  static const FloorTraits kNoFloor;
};

// clang-format off
inline constexpr std::array<FloorTraits, Stats::kFloors> FloorTraits::kRows = {{
    {.kind = "hot_tubs", .ambience = "water", .climb = Climb::Tub, .climbWait = 1.45f, .getOutWait = 1.5f,
     .treatment = Treatment::Swim, .bubbles = "bubble_blue"},
    {.kind = "sauna", .ambience = "steam", .rowPlaces = 4, .starsPerWave = 8, .climb = Climb::Chest, .climbWait = 0.8f,
     .getOutWait = 1.0f, .treatment = Treatment::Sit, .accessory = Accessory::SweatDrop,
     .steam = true, .unlock = Unlock::AtLevel, .unlockLevel = 10},
    {.kind = "mud_baths", .ambience = "mud", .climb = Climb::Quick, .treatment = Treatment::MudBath,
     .bubbles = "bubble_green", .unlock = Unlock::AtLevel, .unlockLevel = 20},
    {.kind = "massage", .climb = Climb::Chest, .treatment = Treatment::Sit,
     .unlock = Unlock::AtLevel, .unlockLevel = 30},
    {.kind = "phyto_barrel", .ambience = "steam", .climb = Climb::Tub, .climbWait = 1.45f, .getOutWait = 1.5f,
     .treatment = Treatment::Swim, .unlock = Unlock::AtLevel, .unlockLevel = 40},
    {.kind = "spa_room", .ambience = "water", .climb = Climb::Chest, .treatment = Treatment::Mask,
     .unlock = Unlock::AfterSecondHouse, .unlockLevel = 0},
    {.kind = "solarium", .climb = Climb::Chest, .treatment = Treatment::Sleep,
     .accessory = Accessory::Glasses, .prop = Prop::SolariumLid,
     .unlock = Unlock::AfterSecondHouse, .unlockLevel = 10},
    {.kind = "yoga", .climb = Climb::Chest, .treatment = Treatment::Yoga,
     .unlock = Unlock::AfterSecondHouse, .unlockLevel = 20},
    {.kind = "rest_room", .climb = Climb::Chest, .treatment = Treatment::Sit,
     .prop = Prop::TeaCups, .unlock = Unlock::AfterSecondHouse, .unlockLevel = 30},
    {.kind = "shower", .ambience = "shower", .climb = Climb::Chest, .treatment = Treatment::Shower,
     .prop = Prop::ShowerWater, .unlock = Unlock::AfterSecondHouse, .unlockLevel = 40},
    {.kind = "bathhouse", .ambience = "steam", .climb = Climb::Chest, .getOutBelow = 0.15f,
     .treatment = Treatment::Sleep, .accessory = Accessory::Hat, .steam = true,
     .unlock = Unlock::AfterSecondHouse, .unlockLevel = 50},
    {.kind = "pool", .ambience = "water", .lanes = true, .climb = Climb::Quick, .getOutWait = 1.0f,
     .treatment = Treatment::Swim, .unlock = Unlock::AfterSecondHouse, .unlockLevel = 60},
}};
// clang-format on

inline constexpr FloorTraits FloorTraits::kNoFloor{};

constexpr const FloorTraits& FloorTraits::Of(int stage) {
  if (stage < 0 || stage >= static_cast<int>(kRows.size())) return kNoFloor;
  return kRows[static_cast<size_t>(stage)];
}
