#pragma once

#include "art/Painter.h"

// The treatment place of each floor kind. Each paints all of itself, or with `front` only the
// pieces that stand before a visitor in it. Where a visitor goes, as fractions of the place box:
//   water places (tubs, barrel, mud bath, pool): the water surface at 45 % of the height;
//   seats (bench, massage table, mask chair, lounger): the seat at 76 %, feet on the bottom;
//   beds (solarium, bath tub): the surface a lying visitor rests on at 60 %;
//   standing places (yoga mat, shower): feet at 90 %.
namespace art::floorkind {

// Water places and the bath tub (FloorWaterPlaces.cpp).
void HotTub(Painter& p, bool front);
void BathTub(Painter& p, bool front);
void MudBath(Painter& p, bool front);
void Barrel(Painter& p, bool front);
void PoolLane(Painter& p, bool front);

// Seats and the solarium bed (FloorSeatPlaces.cpp).
void SaunaBench(Painter& p, bool front);
void MassageTable(Painter& p, bool front);
void MaskChair(Painter& p, bool front);
void Lounger(Painter& p, bool front);
void SolariumBed(Painter& p, bool front);

// Standing places (FloorStandingPlaces.cpp).
void YogaMat(Painter& p, bool front);
void ShowerCabin(Painter& p, bool front);

}  // namespace art::floorkind
