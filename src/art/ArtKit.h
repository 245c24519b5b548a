#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct FigureDraw;
}

// The game's pictures, painted in code from one palette: every sprite id the scene uses, at any
// pixel size, and the figures of visitors, star visitors and employees in the pose of their clip.
// Pure functions of their arguments (no I/O, no SDL); the renderers cache what they paint.
namespace art {

// Straight (not premultiplied) alpha, one 0xAARRGGBB word per pixel, rows top to bottom.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
};

// Paints sprite `id` filling a width × height box. An unknown id paints a neutral rounded tile
// (and is listed by UnknownSprites, for tests). Sizes below 1 give an empty picture, and so do
// sizes above 8192 on a side or 16 million pixels in all (no screen box is that large).
Pixels PaintSprite(std::string_view id, int width, int height);
// A window of that picture, the same pixels: columns [x, x + columns) and rows [y, y + rows) of
// it, clamped to the picture. A renderer paints a big picture tile by tile, only where it shows.
Pixels PaintSpriteTile(std::string_view id, int width, int height, int x, int y, int columns,
                       int rows);
// The whole picture again, handed over a band of rows at a time from the top (`take` gets the
// band and the picture row it starts at), for a look at every pixel of a big picture without
// holding all of it.
void PaintSpriteBands(std::string_view id, int width, int height,
                      const std::function<void(const Pixels& band, int row)>& take);
bool HasSprite(std::string_view id);
// Every id the kit paints, for tests and the sprite sheet of the docs.
const std::vector<std::string>& SpriteIds();
// The ids of `ids` that the kit does not paint (they would get the neutral tile), in order; lets
// a test of the scene check every sprite it names.
std::vector<std::string> UnknownSprites(const std::vector<std::string>& ids);

// The poses the kit paints figures in, each the pose of a family of the game's clips.
enum class ClipFamily {
  Unknown,
  Stay,         // standing, waiting
  Walk,         // walking (sadly)
  WalkHappy,    // walking happily
  Swim,         // in a tub or the pool
  Sit,          // sitting on a bench or a chair
  SitMask,      // sitting with a face mask
  MudBath,      // in a mud bath
  Sleep,        // lying asleep
  Yoga,         // on a yoga mat
  Shower,       // under a shower
  GetIn,        // the slow climb into a tub
  GetInFast,    // the quick climb into a bath or the pool
  GetInFast2,   // the quick climb onto a bench, table, bed or mat
  GetOut,       // the slow get-out of a tub
  GetOutFast,   // the quick get-out of a bath or the pool
  GetOutFast2,  // the quick get-out from a bench, table, bed or mat
  Greet,        // an employee's bow
  Bubble,       // one bubble rising and bursting
  Tap,          // a pointing hand tapping
  Idle,         // any other resting loop
};

struct Figure {
  enum class Kind { Visitor, Star, Employee };
  Kind kind = Kind::Visitor;
  int skin = 0;  // visitors 0-19, stars 0-7, employees 0-11
  ClipFamily family = ClipFamily::Idle;
  float phase = 0;  // 0..1 within the clip
  int floor = 0;    // employees wear their floor's accent colour
};
// Paints the figure standing in a width × height box (feet at the bottom centre).
//  - Upright, the figure is 85 % of the box height (less when the box is too narrow for it).
//    Walking, sitting and bowing figures face right; mirror the picture for the left.
//  - In water (Swim, MudBath, and the climbs into tubs, the barrel and the pool) only the head
//    and shoulders show above a water line kWaterLine of the box height above its bottom.
//  - Lying (Sleep, and the climbs onto beds on floors 6 and 10) the figure lies along the bottom
//    of the box, head to the left, as long as the box is wide: give those clips a box of
//    FigureAspect's shape or the figure comes out small.
//  - `floor` picks the employees' uniform colour and, for climbs and get-outs, the treatment pose
//    of that floor; phases outside 0..1 are clamped.
//  - Bubble paints one rising bubble (green on floor 2, blue elsewhere) and Tap the tutorial's
//    pointing hand, its fingertip tapping the bottom centre of the box.
Pixels PaintFigure(const Figure& figure, int width, int height);

// The height above the box bottom, as a fraction of the box height, of the water line of figures
// in water.
inline constexpr float kWaterLine = 0.27f;
// Width over height of the box a pose fills best: 2 for lying poses, 1 for the bubble and the
// hand, 0.5 for everything upright.
float FigureAspect(ClipFamily family, int floor);

// The names of the kinds and the poses ("visitor", "Walk"), by which the game and the renderer
// agree on what a figure is: the game registers them with the engine and the renderer reads them
// back. Reading an unknown name gives nothing.
std::string_view KindName(Figure::Kind kind);
std::optional<Figure::Kind> KindNamed(std::string_view name);
std::string_view FamilyName(ClipFamily family);
std::optional<ClipFamily> FamilyNamed(std::string_view name);
// The figure a draw command shows, its phase snapped to one of `poses` + 1 steps (the renderers
// keep that many pictures of a clip): the figure and pose ids name the kit's kinds and poses; an
// id the kit does not know paints a visitor, and a pose it does not know the resting one.
Figure FigureOf(const engine::FigureDraw& figure, int poses);

// The sprite-id name of floor `floor`'s kind ("hot_tubs" for floor 0, "pool" for 11), as in
// "floor/hot_tubs/bg".
std::string_view FloorKindName(int floor);
// The pose a visitor settles into in a place of floor `floor` (the clip after the climb).
ClipFamily TreatmentFamily(int floor);

}  // namespace art
