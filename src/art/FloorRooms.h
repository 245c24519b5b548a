#pragma once

#include "art/Painter.h"

// The back picture of each floor kind: its wall, the decor in its accent colour, and its floor.
namespace art::floorkind {

void HotTubsBg(Painter& p);
void SaunaBg(Painter& p);
void MudBathsBg(Painter& p);
void MassageBg(Painter& p);
void PhytoBarrelBg(Painter& p);
void SpaRoomBg(Painter& p);
void SolariumBg(Painter& p);
void YogaBg(Painter& p);
void RestRoomBg(Painter& p);
void ShowerBg(Painter& p);
void BathhouseBg(Painter& p);
void PoolBg(Painter& p);

}  // namespace art::floorkind
