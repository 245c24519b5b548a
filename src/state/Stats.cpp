/*
 * Fills in the values each floor has from the start, taken from a table indexed by floor; the
 * other fields keep the initialisers of their declarations.
 */
#include "state/Stats.h"

namespace {

struct BuiltIn {
  const char* title;
  const char* fee;
};

constexpr BuiltIn kBuiltIn[Stats::kFloors] = {
    {"HOT TUBS", "20"},     {"SAUNA", "30"},    {"MUD BATHS", "40"},  {"MESSAGE ROOM", "50"},
    {"PHYTO BARREL", "60"}, {"SPA ROOM", "70"}, {"SOLARIUM", "80"},   {"YOGA ROOM", "90"},
    {"REST ROOM", "100"},   {"SHOWER", "110"},  {"BATHHOUSE", "120"}, {"POOL", "130"},
};

}  // namespace

const std::array<const char*, Stats::kFloors - 1> Stats::kOpenStageNames = {
    "Sauna",     "Mud Baths", "Message Room", "Phyto Barrel", "Spa Room", "Solarium",
    "Yoga Room", "Rest Room", "Shower",       "Bathhouse",    "Pool"};

// `Fee` is a counted field, so these assignments move the floors' change count on 12 times before
// `getInstanse` first returns.
Stats::Stats() {
  for (int n = 0; n < kFloors; ++n) {
    Floor& f = stages[static_cast<size_t>(n)];
    f.Title = kBuiltIn[n].title;
    f.Fee = kBuiltIn[n].fee;
    f.MaxCapacity = 6;
  }
}
