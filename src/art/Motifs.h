#pragma once

#include <vector>

#include "art/Painter.h"
#include "art/Palette.h"

// Pieces of art that several sprites share — the raised panel and button bodies, coins, stars,
// the padlock, the hand, the lotus — painted into a given box of a painter.
namespace art::motif {

// A square of side `s` at (x, y) in which icons are laid out in units of 0..1.
struct Frame {
  float x = 0, y = 0, s = 0;

  Vec2 P(float u, float v) const { return {x + u * s, y + v * s}; }
  float L(float u) const { return u * s; }
};
// The largest centred square of the painter's picture.
Frame SquareFrame(const Painter& p);
// Outline width for a picture whose shorter side is `size`: the house 2 px, thinner only where
// 2 px would swallow a tiny picture.
float OutlineFor(float size);

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points, float turn = 0);
std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides, float turn = 0);

// A raised rounded card: soft shadow, outline one shade darker, a top-lit gradient and a thin
// inner highlight. The body leaves room for its shadow inside the box.
void RaisedPanel(Painter& p, Box box, Rgba fill, float radius);
// A casual-game button: a darker lip along the bottom, a top-lit face, a gloss band.
void GlossyButton(Painter& p, Box box, Rgba base, float radius);
// A round button in the same style.
void RoundButton(Painter& p, Vec2 centre, float radius, Rgba base);
// A pill-shaped groove (progress-bar background, toggle track).
void Groove(Painter& p, Box box, Rgba fill);

void PlayTriangle(Painter& p, Vec2 centre, float size, Rgba fill, Rgba outline, float ow);
void Coin(Painter& p, Vec2 centre, float radius);
// A coin seen edge-on at a tilt, for stacks: an ellipse with its rim below.
void CoinSide(Painter& p, Vec2 centre, float rx, float ry, float thickness);
void StarShape(Painter& p, Vec2 centre, float radius, Rgba fill, float ow);
void Padlock(Painter& p, Frame f, Rgba body);
// The pointing hand of the tutorial, index finger up with its tip at kFingertip of the frame,
// turned by `turn` radians (clockwise) about the frame's centre.
inline constexpr Vec2 kFingertip{0.47f, 0.05f};
void PointingHand(Painter& p, Frame f, float turn = 0);
void Lotus(Painter& p, Frame f, Rgba petals);
void Sparkle(Painter& p, Vec2 centre, float radius, Rgba colour);
void PlusSign(Painter& p, Vec2 centre, float size, float thickness, Rgba fill, Rgba outline,
              float ow);
// A chunky upward arrow filling the frame.
void UpArrow(Painter& p, Frame f, Rgba fill);
void Bubble(Painter& p, Vec2 centre, float radius, Rgba tint);
void SteamWisp(Painter& p, Vec2 base, float height, float width, float sway, float alpha);
void Leaf(Painter& p, Vec2 base, float length, float width, float angle, Rgba colour, float ow);
void TeaCup(Painter& p, Frame f);
// The roulette: six coloured segments, segment i centred on "up" turned i × 60° clockwise, a gold
// rim with studs and a hub.
void Wheel(Painter& p, Frame f);
// A potted plant standing on the bottom of `box`, its leaves reaching up to fill it.
void PottedPlant(Painter& p, Box box);

}  // namespace art::motif
