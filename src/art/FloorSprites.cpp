#include <string>

#include "art/ArtKit.h"
#include "art/FloorPlaces.h"
#include "art/FloorRooms.h"
#include "art/Palette.h"
#include "art/SpriteBook.h"

// The twelve floor kinds: the back wall with the kind's decor and accent colour, the treatment
// place, and the front part of the place that is drawn over a visitor in it. A place and its
// front are painted from one drawing (the front is that drawing's front pieces only), so the two
// line up exactly in the same box. The rooms are in FloorRooms.cpp, the places by family in
// FloorWaterPlaces.cpp, FloorSeatPlaces.cpp and FloorStandingPlaces.cpp.
namespace art {
namespace {

using namespace floorkind;
using palette::kFloorKinds;

constexpr const char* kKindNames[kFloorKinds] = {"hot_tubs",     "sauna",    "mud_baths", "massage",
                                                 "phyto_barrel", "spa_room", "solarium",  "yoga",
                                                 "rest_room",    "shower",   "bathhouse", "pool"};

using PlacePainter = void (*)(Painter&, bool);

constexpr PlacePainter kPlaces[kFloorKinds] = {HotTub,  SaunaBench,  MudBath,     MassageTable,
                                               Barrel,  MaskChair,   SolariumBed, YogaMat,
                                               Lounger, ShowerCabin, BathTub,     PoolLane};
constexpr void (*kBackgrounds[kFloorKinds])(Painter&) = {
    HotTubsBg,  SaunaBg, MudBathsBg, MassageBg, PhytoBarrelBg, SpaRoomBg,
    SolariumBg, YogaBg,  RestRoomBg, ShowerBg,  BathhouseBg,   PoolBg};

}  // namespace

std::string_view FloorKindName(int floor) {
  return kKindNames[(floor % kFloorKinds + kFloorKinds) % kFloorKinds];
}

void AddFloorSprites(std::vector<SpriteRecipe>& book) {
  for (int k = 0; k < kFloorKinds; ++k) {
    std::string base = std::string("floor/") + kKindNames[k];
    book.push_back({base + "/bg", kBackgrounds[k]});
    PlacePainter place = kPlaces[k];
    book.push_back({base + "/place", [place](Painter& p) { place(p, false); }});
    book.push_back({base + "/place_top", [place](Painter& p) { place(p, true); }});
  }
}

}  // namespace art
