#include "art/ArtKit.h"

#include "art/FigurePainter.h"
#include "art/Painter.h"
#include "art/SpriteBook.h"

namespace art {
namespace {

// Larger requests are a caller's mistake (a renderer would cache hundreds of megabytes); they get
// the empty picture like sizes below 1.
constexpr int kMaxSide = 8192;
constexpr long long kMaxPixels = 16LL * 1024 * 1024;

bool Paintable(int width, int height) {
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
         static_cast<long long>(width) * height <= kMaxPixels;
}

}  // namespace

Pixels PaintSprite(std::string_view id, int width, int height) {
  if (!Paintable(width, height)) return {};
  Painter painter(width, height);
  if (const SpriteRecipe* recipe = SpriteBook::Get().Find(id))
    recipe->paint(painter);
  else
    PaintUnknownSprite(painter);
  return painter.Finish();
}

bool HasSprite(std::string_view id) { return SpriteBook::Get().Find(id) != nullptr; }

const std::vector<std::string>& SpriteIds() { return SpriteBook::Get().ids(); }

std::vector<std::string> UnknownSprites(const std::vector<std::string>& ids) {
  std::vector<std::string> unknown;
  for (const std::string& id : ids)
    if (!HasSprite(id)) unknown.push_back(id);
  return unknown;
}

float FigureAspect(engine::ClipFamily family, int floor) {
  using engine::ClipFamily;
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

Pixels PaintFigure(const Figure& figure, int width, int height) {
  if (!Paintable(width, height)) return {};
  Painter painter(width, height);
  FigurePainter(painter, figure).Paint();
  return painter.Finish();
}

}  // namespace art
