#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/NameTable.h"
#include "engine/RichText.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Scene;

// A span of characters in the draw list's string store (sprite ids, text runs).
struct StrRef {
  uint32_t offset = 0;
  uint32_t length = 0;
  bool empty() const { return length == 0; }
};

// One styled piece of a text, as the renderer draws it. Sizes are canvas units.
struct TextRunDraw {
  StrRef text;
  Color color;  // fade groups already applied
  int size = 0;
  bool bold = false;
  bool italic = false;
};

// What a figure command paints, as the skeleton says it: which figure (an id of
// NameTable::Figures()), in which skin and variant, in which pose (an id of NameTable::Poses())
// and how far into it. The renderer's painter gives these their meaning.
struct FigureDraw {
  NameTable::Id figure = NameTable::kNone;
  NameTable::Id pose = NameTable::kNone;
  int skin = 0;
  int variant = 0;
  float phase = 0;
};

// One thing to draw, in viewport pixels (y down, origin at the top left). Every command is a box:
// its centre, its size before rotation and a rotation about the centre, clockwise on screen in
// degrees, mirrored first when flipped. Commands are drawn in list order, each limited to its clip.
struct DrawCommand {
  enum class Type : uint8_t { Sprite, Figure, Text };

  Type type = Type::Sprite;
  Vector2 center;
  Vector2 size;
  float angle = 0;
  bool flipX = false;
  bool flipY = false;
  Color color = Color::White();  // tint; alpha with every fade group applied
  Rect clip;                     // pixels, x/y its top left corner

  // Sprite: the picture `sprite` (empty: a plain box of `color`) painted at paintSize pixels, of
  // which the part `uv` (fractions of the picture, y down) fills the box. A horizontal or vertical
  // fill shows up here as a smaller box and uv; a radial fill keeps the whole box and shows the arc
  // from arcStartDegrees sweeping arcSweepDegrees (counter-clockwise from the box's right, y up,
  // before flip and rotation; negative runs clockwise; 360 or more is the whole box).
  StrRef sprite;
  Vector2 paintSize;
  Rect uv{0, 0, 1, 1};
  float arcStartDegrees = 0;
  float arcSweepDegrees = 360;

  // Figure.
  FigureDraw figure;

  // Text: runs [firstRun, firstRun + runCount) laid out in the box. Sizes are canvas units;
  // unitScale is pixels per canvas unit. The renderer picks the best-fit size with its font
  // metrics, as FitFontSize does.
  uint32_t firstRun = 0;
  uint32_t runCount = 0;
  int fontSize = 0;
  bool bestFit = false;
  int bestFitMin = 0;
  int bestFitMax = 0;
  Text::Alignment alignment = Text::Alignment::UpperLeft;
  float lineSpacing = 1;
  float unitScale = 1;
  bool outline = false;
  Color outlineColor = Color::Black();
  Vector2 outlineOffset;  // pixels, y down

  // The component it came from (Object::instanceId), for caches keyed by source.
  uint64_t sourceId = 0;

  // A point of the box given in fractions of it (0..1, y down, before flip and rotation) in
  // viewport pixels.
  Vector2 PointAt(Vector2 fraction) const;
  // The axis-aligned pixel rectangle the box covers.
  Rect Bounds() const;
};

// The scene turned into draw commands for a viewport of W × H pixels, rebuilt every frame by the
// frame's draw stage (after LateUpdate). Pure engine code: it reads the scene and never draws.
//
// Order: first the world through the main camera — sprites, skeleton figures, particles and world
// canvases, by sorting layer then order within the layer (ties in creation order); then every
// enabled screen canvas by sortingOrder (ties in creation order), each as its UI tree in sibling
// order, later on top. The game area is the 720 × 1280 reference fitted into the viewport at 9:16;
// the world and the canvases are drawn into it and the rest is bars. Inactive, disabled, destroyed,
// fully transparent and zero-scaled things produce nothing; so does anything wholly outside its
// clip. A world canvas sits with its pivot at its transform's position, turned by its rotation; its
// RectTransform's scale takes canvas units to world units.
//
// Owns its buffers and reuses them from frame to frame, so a steady scene builds without
// allocating; the strings of one build live until the next.
class DrawList {
 public:
  DrawList();
  ~DrawList();
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // Native sprite sizes for Image::preserveAspect; none: images fill their rectangle.
  void SetSpriteSizes(const SpriteSizes* sizes) { spriteSizes_ = sizes; }

  // Rebuilds the list from the scene. A viewport without area gives an empty list.
  void Build(const Scene& scene, Vector2 viewportSize);
  void Clear();

  const std::vector<DrawCommand>& commands() const { return commands_; }
  // Commands before this index are the world pass; the rest are screen canvases.
  size_t worldCommandCount() const { return worldCount_; }
  std::string_view Str(StrRef ref) const {
    return std::string_view(strings_).substr(ref.offset, ref.length);
  }
  std::span<const TextRunDraw> RunsOf(const DrawCommand& command) const {
    return std::span<const TextRunDraw>(runs_).subspan(command.firstRun, command.runCount);
  }

  Vector2 viewportSize() const { return viewport_; }
  // The letterboxed game area in viewport pixels (x/y its top left corner).
  Rect gameArea() const { return gameArea_; }
  Color backgroundColor() const { return background_; }  // the camera's, inside the game area
  Color barColor() const { return kBarColor; }           // outside it

  static constexpr Color kBarColor{0.08f, 0.09f, 0.1f, 1};
  static constexpr Color kNoCameraColor{0.2f, 0.25f, 0.3f, 1};

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;

  const SpriteSizes* spriteSizes_ = nullptr;
  std::vector<DrawCommand> commands_;
  std::vector<TextRunDraw> runs_;
  std::string strings_;
  size_t worldCount_ = 0;
  Vector2 viewport_;
  Rect gameArea_;
  Color background_ = kNoCameraColor;
};

// The mapping of a world canvas between its canvas units (the space of RectTransform::CanvasRect
// below it) and world units, as the draw list draws it; the input step uses the same to tap it.
Vector2 WorldCanvasToWorld(const Canvas& canvas, Vector2 canvasPoint);
std::optional<Vector2> WorldToWorldCanvas(const Canvas& canvas, Vector2 worldPoint);

// For the renderers that lay texts out: everything a text command's layout depends on, appended
// to `key` (colours are not in it, so fades keep their layout), and where an alignment pins the
// block in its box, as fractions from the top left (x right, y down).
void AppendTextLayoutKey(const DrawList& list, const DrawCommand& command, std::string& key);
Vector2 AlignmentFractions(Text::Alignment alignment);

}  // namespace engine
