/*
 * Paints sprites and figures into pixel buffers, and translates between the engine's named figures
 * and poses and the kit's enums. A sprite id is looked up in the sprite book and its recipe drawn
 * by a Painter, whole, as one tile or in bands of rows. For figures, FigureOf turns a draw command
 * into a Figure, which PaintFigure then paints. Each paint function first checks the size and
 * gives nothing for one out of range.
 */
#include "art/ArtKit.h"

#include <algorithm>
#include <cmath>

#include "art/FigurePainter.h"
#include "art/Painter.h"
#include "art/SpriteBook.h"
#include "engine/DrawList.h"
#include "engine/NameTable.h"

namespace art {
namespace {

// Larger requests are a caller's mistake (a renderer would cache hundreds of megabytes); they get
// the empty picture like sizes below 1.
constexpr int kMaxSide = 8192;
constexpr long long kMaxPixels = 16LL * 1024 * 1024;
// Pixels of one band of a big picture: 2 MiB of floats.
constexpr long long kBandPixels = 128LL * 1024;

bool Paintable(int width, int height) {
  // Both limits count: 8192 × 8192 passes the side test but has four times the pixels allowed,
  // while 4096 × 4096 just fits. The product is taken in 64 bits.
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
         static_cast<long long>(width) * height <= kMaxPixels;
}

}  // namespace

namespace {

void PaintRecipe(const SpriteRecipe* recipe, Painter& painter) {
  if (recipe)
    recipe->paint(painter);
  else
    PaintUnknownSprite(painter);
}

// The painter works in four floats a pixel; a big picture is painted a band of rows at a time
// (the recipe runs once per band), so that only the band is held in floats.
int BandRows(int width) { return std::max(1, static_cast<int>(kBandPixels / width)); }

}  // namespace

Pixels PaintSprite(std::string_view id, int width, int height) {
  if (!Paintable(width, height)) return {};
  const SpriteRecipe* recipe = SpriteBook::Get().Find(id);
  // A picture 1024 wide gets 131072 / 1024 = 128 rows a band, so up to 128 rows high it is painted
  // in one go below.
  const int bandRows = BandRows(width);
  if (height <= bandRows) {
    Painter painter(width, height);
    PaintRecipe(recipe, painter);
    return painter.Finish();
  }
  Pixels out;
  out.width = width;
  out.height = height;
  out.argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int row = 0; row < height; row += bandRows) {
    // Every band is given the full picture size along with its first row, so the recipe lays out
    // the same picture each time and the bands join up. A recipe must therefore paint the same on
    // each run.
    Painter band(width, height, row, bandRows);
    PaintRecipe(recipe, band);
    band.FinishInto(out, 0, row);
  }
  return out;
}

Pixels PaintSpriteTile(std::string_view id, int width, int height, int x, int y, int columns,
                       int rows) {
  if (!Paintable(width, height)) return {};
  Painter painter(width, height, x, y, columns, rows);
  PaintRecipe(SpriteBook::Get().Find(id), painter);
  return painter.Finish();
}

void PaintSpriteBands(std::string_view id, int width, int height,
                      const std::function<void(const Pixels& band, int row)>& take) {
  if (!Paintable(width, height)) return;
  const SpriteRecipe* recipe = SpriteBook::Get().Find(id);
  const int bandRows = BandRows(width);
  for (int row = 0; row < height; row += bandRows) {
    Painter band(width, height, row, bandRows);
    PaintRecipe(recipe, band);
    // The band is a temporary that is gone when `take` returns, so `take` must copy whatever it
    // wants to keep.
    take(band.Finish(), row);
  }
}

bool HasSprite(std::string_view id) { return SpriteBook::Get().Find(id) != nullptr; }

const std::vector<std::string>& SpriteIds() { return SpriteBook::Get().ids(); }

std::vector<std::string> UnknownSprites(const std::vector<std::string>& ids) {
  std::vector<std::string> unknown;
  for (const std::string& id : ids)
    if (!HasSprite(id)) unknown.push_back(id);
  return unknown;
}

float FigureAspect(ClipFamily family, int floor) {
  // On these two floors the quick climbs on and off are painted lying, so they need the wide box;
  // on other floors they are upright.
  bool bed = floor == 6 || floor == 10;
  switch (family) {
    case ClipFamily::Sleep:
      return 2;
    case ClipFamily::GetInFast2:
    case ClipFamily::GetOutFast2:
      return bed ? 2 : 0.5f;
    case ClipFamily::Bubble:
    case ClipFamily::Tap:
      return 1;
    default:
      return 0.5f;
  }
}

namespace {

constexpr std::string_view kKindNames[] = {"visitor", "star", "employee"};

constexpr std::string_view kFamilyNames[] = {
    "Unknown", "Stay",       "Walk",        "WalkHappy", "Swim",   "Sit",       "SitMask",
    "MudBath", "Sleep",      "Yoga",        "Shower",    "GetIn",  "GetInFast", "GetInFast2",
    "GetOut",  "GetOutFast", "GetOutFast2", "Greet",     "Bubble", "Tap",       "Idle",
};
// Catches a name missing from the table but not two names swapped: the table must also keep the
// order of the enum, since an index is cast straight to its value.
static_assert(std::size(kFamilyNames) == static_cast<size_t>(ClipFamily::Idle) + 1);

// Looks for an exact match, case included, and turns its index into the enum value.
template <class E, size_t N>
std::optional<E> Named(const std::string_view (&names)[N], std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

std::string_view KindName(Figure::Kind kind) {
  size_t i = static_cast<size_t>(kind);
  return i < std::size(kKindNames) ? kKindNames[i] : std::string_view();
}

std::optional<Figure::Kind> KindNamed(std::string_view name) {
  return Named<Figure::Kind>(kKindNames, name);
}

std::string_view FamilyName(ClipFamily family) {
  size_t i = static_cast<size_t>(family);
  // A value outside the table reads as "Unknown", which FamilyNamed turns back into
  // ClipFamily::Unknown and not into an empty result.
  return i < std::size(kFamilyNames) ? kFamilyNames[i] : "Unknown";
}

std::optional<ClipFamily> FamilyNamed(std::string_view name) {
  return Named<ClipFamily>(kFamilyNames, name);
}

Figure FigureOf(const engine::FigureDraw& draw, int poses) {
  Figure f;
  f.kind =
      KindNamed(engine::NameTable::Figures().Name(draw.figure)).value_or(Figure::Kind::Visitor);
  f.skin = draw.skin;
  ClipFamily family =
      FamilyNamed(engine::NameTable::Poses().Name(draw.pose)).value_or(ClipFamily::Idle);
  // "Unknown" is itself a name in the table, so value_or does not catch it; this sends it to the
  // resting pose as well.
  f.family = family == ClipFamily::Unknown ? ClipFamily::Idle : family;
  f.floor = draw.variant;
  // Rounds the phase down to a step: with 8 poses, 0.3 gives floor(2.4) = 2 and so 0.25, while 1
  // gives step 8, the extra last picture. The clamp holds phases outside 0..1 to the end steps and
  // needs `poses` not to be negative. With 0 poses the phase is passed on as it is.
  int step = std::clamp(static_cast<int>(std::floor(draw.phase * poses)), 0, poses);
  f.phase = poses > 0 ? static_cast<float>(step) / static_cast<float>(poses) : draw.phase;
  return f;
}

Pixels PaintFigure(const Figure& figure, int width, int height) {
  if (!Paintable(width, height)) return {};
  Painter painter(width, height);
  FigurePainter(painter, figure).Paint();
  return painter.Finish();
}

}  // namespace art
