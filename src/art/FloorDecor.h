#pragma once

#include "art/Painter.h"
#include "art/Rgba.h"
#include "art/Shape.h"

// The pieces the floor kinds' rooms and places share: wall and floor patterns filling a box, the
// things hung on or stood against a wall, and the shadow under a place.
namespace art::floorkind {

// Patterns filling box `b`.
void HorizontalPlanks(Painter& p, Box b, float height, Rgba wood);
void VerticalPlanks(Painter& p, Box b, float width, Rgba wood);
void Tiles(Painter& p, Box b, float size, Rgba tile, Rgba grout, bool stagger = false);
// Floor boards seen from slightly above: long boards across, joints staggered.
void FloorBoards(Painter& p, Box b, Rgba wood);

// On the walls, and on shelves against them.
void Window(Painter& p, Box b, Rgba frame);
void WallLamp(Painter& p, Vec2 c, float size, Rgba shade);
void Picture(Painter& p, Box b, Rgba mat, int kind);
void Shelf(Painter& p, float x0, float x1, float y, float thick);
void Jar(Painter& p, Vec2 base, float w, float h, Rgba colour, Rgba lid);
void Candle(Painter& p, Vec2 base, float h);
void HerbBundle(Painter& p, Vec2 top, float len);
void Lantern(Painter& p, Vec2 c, float r, Rgba colour);
void LifeRing(Painter& p, Vec2 c, float r);
void Mandala(Painter& p, Vec2 c, float r, Rgba colour);
void Bamboo(Painter& p, float x, float top, float bottom, float w);

// The soft shadow under a place, centred across the picture at height `y`.
void PlaceShadow(Painter& p, float y, float halfWidth);

}  // namespace art::floorkind
