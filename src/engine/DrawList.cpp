/*
 * Turns a scene into an ordered list of draw commands in pixels, y down, for one viewport size.
 * Build gathers the components in one pass, sorts the world's drawings and emits them through the
 * first camera's mapping, then walks the screen canvases, so their commands follow the world's. A
 * UI tree is walked recursively, handing transform, rectangle, fade and clip from parent to child.
 * The emitters push a command, fill it in and let CullLast drop it when nothing shows. Strings and
 * text runs sit in shared buffers that are emptied at the next Build, while the type table and the
 * parsed-text cache last from build to build.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
// Limits paintSize for canvas images and raw images, each side on its own: 8192 x 1024 becomes
// 4096 x 1024. Texts and world drawings are not limited by it.
constexpr float kMaxPaintSide = 4096;
// When more particles are alive than this, the newest ones are drawn, since the loop in
// EmitParticles counts back from the last one emitted.
constexpr int kMaxParticlesPerSystem = 256;

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  float Det() const { return a * d - b * c; }

  friend Affine operator*(const Affine& m, const Affine& n) {  // m after n
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
  static Affine Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Counter-clockwise with y up, computed as Transform computes it.
  static Affine Rotate(float degrees) {
    // The exact identity, so that unrotated objects pick up no rounding from the sine and cosine.
    if (degrees == 0) return {};
    double r = static_cast<double>(degrees) * kDegToRad;
    float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Inverts the 2 x 2 part first, then carries the translation back through it. A mapping that
  // flattens the plane, or whose determinant is infinite or NaN, has no inverse.
  std::optional<Affine> Inverse() const {
    float det = Det();
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    Affine inv{d / det, -b / det, -c / det, a / det, 0, 0};
    inv.tx = -(inv.a * tx + inv.c * ty);
    inv.ty = -(inv.b * tx + inv.d * ty);
    return inv;
  }
};

// A Transform's local placement in its parent: translate, rotate, scale (what TransformPoint
// applies).
Affine LocalOf(const Transform& t) {
  Vector3 p = t.localPosition(), s = t.localScale();
  return Affine::Translate({p.x, p.y}) * Affine::Rotate(t.localRotationZ()) *
         Affine::Scale(s.x, s.y);
}

Affine WorldOf(const GameObject& object) {
  // Compose from the root down; scenes are shallow, so a small fixed chain suffices.
  const GameObject* chain[64];
  int n = 0;
  // Collects the object and its ancestors leaf first, so the loop below runs backwards to apply
  // the root's placement outermost. The chain stops at 64 objects; ancestors above that would not
  // count.
  for (const GameObject* o = &object; o && n < 64; o = o->parent()) chain[n++] = o;
  Affine m;
  for (int i = n - 1; i >= 0; --i) m = m * LocalOf(chain[i]->transform());
  return m;
}

// A world canvas's canvas units to world units: its pivot at its transform's position, turned by
// its rotation. Its own scale is applied by the UI walk, about the pivot, as CanvasRect does.
Affine WorldCanvasAffine(const Canvas& canvas) {
  const GameObject& o = canvas.gameObject();
  const RectTransform* rt = o.rectTransform();
  Affine parent = o.parent() ? WorldOf(*o.parent()) : Affine{};
  Vector3 p = o.transform().localPosition();
  // The pivot in canvas units, the same point WalkNode scales the root about. With
  // anchoredPosition (0, 0), size 200 x 100 and pivot (0.5, 0.5) it is (100, 50), and the mapping
  // puts that point on the transform's position.
  Vector2 pivotPoint{};
  if (rt)
    pivotPoint = {rt->anchoredPosition().x + rt->sizeDelta().x * rt->pivot().x,
                  rt->anchoredPosition().y + rt->sizeDelta().y * rt->pivot().y};
  return parent * Affine::Translate({p.x, p.y}) * Affine::Rotate(o.transform().localRotationZ()) *
         Affine::Translate({-pivotPoint.x, -pivotPoint.y});
}

// Rectangles that lie apart give a zero width or height, not a negative one, which is what the
// clip test in WalkNode relies on.
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Touching edges do not count as overlap, and neither does an empty rectangle. A NaN fails the
// comparisons and so counts as no overlap.
bool Overlaps(Rect a, Rect b) {
  return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.xMax() &&
         b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Places `command`'s box: the local rectangle `local` (y up) through `m` into pixels.
void PlaceBox(const Affine& m, Rect local, DrawCommand& command) {
  // The images of the local x and y axes in pixels: their lengths give the box's size, and the
  // direction of x gives its angle.
  Vector2 ex{m.a, m.b}, ey{m.c, m.d};
  // With y flipping from up to down, an unmirrored mapping has a negative determinant.
  bool mirrored = m.Det() > 0;
  // Turning the x axis round takes the mirror out of the angle and leaves it to flipX. A scale of
  // (-1, 1) gives angle 0 with flipX; a scale of (1, -1) gives half a turn with flipX, which is
  // the same as a vertical flip.
  if (mirrored) ex = ex * -1.0f;
  command.flipX = mirrored;
  command.flipY = false;
  command.center = m.Apply(local.center());
  command.size = {local.width * ex.Magnitude(), local.height * ey.Magnitude()};
  command.angle =
      (ex.x == 0 && ex.y == 0) ? 0.0f : static_cast<float>(std::atan2(ex.y, ex.x) / kDegToRad);
  // Rounding noise becomes exactly 0, so PointAt and Bounds take their paths without trigonometry.
  if (std::fabs(command.angle) < 1e-4f) command.angle = 0;
}

// How many pixels one unit of a mapping's x and y covers.
Vector2 UnitPixels(const Affine& m) {
  return {Vector2{m.a, m.b}.Magnitude(), Vector2{m.c, m.d}.Magnitude()};
}

// A component's type may set several of these bits, and a subclass sets those of its base classes.
// A set bit means the dynamic_cast succeeded, which is what permits the static_casts in the walk.
enum TypeBits : uint16_t {
  kImage = 1 << 0,
  kRawImage = 1 << 1,
  kText = 1 << 2,
  kGroup = 1 << 3,
  kScroll = 1 << 4,
  kCanvas = 1 << 5,
  kSprite = 1 << 6,
  kSkeleton = 1 << 7,
  kParticles = 1 << 8,
  kCamera = 1 << 9,
};

// What each concrete component type is to the draw list, found once per type with dynamic_cast
// and then looked up by its type_info, so the per-frame walk costs one probe per component.
class TypeTable {
 public:
  uint16_t Classify(const Component& c) {
    const std::type_info* type = &typeid(c);
    size_t mask = slots_.size() - 1;
    size_t i = Hash(type) & mask;
    // Ends at the first empty slot. There is one at all times, because the table grows as soon as
    // it is more than half full: with 64 slots, at the 33rd type.
    while (slots_[i].type) {
      if (slots_[i].type == type) return slots_[i].bits;
      i = (i + 1) & mask;
    }
    uint16_t bits = Compute(c);
    slots_[i] = {type, bits};
    if (++used_ * 2 > slots_.size()) Grow();
    return bits;
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    uint16_t bits = 0;
  };
  static size_t Hash(const std::type_info* t) {
    return static_cast<size_t>(reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull >> 7;
  }
  static uint16_t Compute(const Component& c) {
    uint16_t bits = 0;
    if (dynamic_cast<const Image*>(&c)) bits |= kImage;
    if (dynamic_cast<const RawImage*>(&c)) bits |= kRawImage;
    if (dynamic_cast<const Text*>(&c)) bits |= kText;
    if (dynamic_cast<const CanvasGroup*>(&c)) bits |= kGroup;
    if (dynamic_cast<const ScrollRect*>(&c)) bits |= kScroll;
    if (dynamic_cast<const Canvas*>(&c)) bits |= kCanvas;
    if (dynamic_cast<const SpriteRenderer*>(&c)) bits |= kSprite;
    if (dynamic_cast<const SkeletonAnimation*>(&c)) bits |= kSkeleton;
    if (dynamic_cast<const ParticleSystem*>(&c)) bits |= kParticles;
    if (dynamic_cast<const Camera*>(&c)) bits |= kCamera;
    return bits;
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    // After the swap slots_ is the empty table of twice the size and old holds the previous
    // entries. They must be hashed again because the mask has changed; their keys are distinct, so
    // the first free slot will do.
    old.swap(slots_);
    size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (!s.type) continue;
      size_t i = Hash(s.type) & mask;
      while (slots_[i].type) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }
  std::vector<Slot> slots_ = std::vector<Slot>(64);
  size_t used_ = 0;
};

// A fixed pseudo-random value in 0..1 per particle, so a frame always looks the same.
float Hash01(uint32_t seed, uint32_t k, uint32_t salt) {
  uint32_t x = seed * 0x9E3779B1u ^ (k + 0x7F4A7C15u) * 0x85EBCA6Bu ^ salt * 0xC2B2AE35u;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

// Maps a fraction of the box to a pixel, with (0.5, 0.5) at the center. Flips come before the
// rotation, so they act along the box's own axes. For size 100 x 50 at center (200, 100), the
// fraction (1, 0.5) gives (250, 100), with flipX (150, 100), and at 90 degrees (200, 150).
Vector2 DrawCommand::PointAt(Vector2 fraction) const {
  float x = (fraction.x - 0.5f) * size.x, y = (fraction.y - 0.5f) * size.y;
  if (flipX) x = -x;
  if (flipY) y = -y;
  if (angle == 0) return {center.x + x, center.y + y};
  double r = static_cast<double>(angle) * kDegToRad;
  float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
  return {center.x + x * cs - y * sn, center.y + x * sn + y * cs};
}

// The upright rectangle around the turned box: 100 x 20 at 90 degrees has half sizes 10 and 50.
// Flips are left out because they map the box onto itself.
Rect DrawCommand::Bounds() const {
  float hw = size.x / 2, hh = size.y / 2;
  if (angle != 0) {
    double r = static_cast<double>(angle) * kDegToRad;
    float cs = std::fabs(static_cast<float>(std::cos(r)));
    float sn = std::fabs(static_cast<float>(std::sin(r)));
    float w = hw * cs + hh * sn, h = hw * sn + hh * cs;
    hw = w;
    hh = h;
  }
  return {center.x - hw, center.y - hh, 2 * hw, 2 * hh};
}

// The working state behind DrawList. It writes straight into the list's command, run and string
// buffers and keeps its own vectors between builds, so their storage is reused.
struct DrawList::Impl {
  DrawList& list;
  TypeTable types;

  struct WorldItem {
    SortKey key;
    uint32_t sequence = 0;
    uint16_t bits = 0;
    const Component* component = nullptr;
  };
  std::vector<WorldItem> worldItems;
  std::vector<std::pair<const Canvas*, uint32_t>> screenCanvases;
  std::vector<const GameObject*> viewports;  // ScrollRect viewports of the subtree being walked

  // Parsed runs per text, kept while the text and its style stay the same.
  struct TextEntry {
    uint64_t id = 0;
    std::string source;
    Color color;
    int size = 0;
    bool bold = false;
    bool rich = true;
    std::vector<RichText::Run> runs;
    uint64_t lastBuild = 0;
  };
  // Keyed by address, which a new Text may take over from a destroyed one; RunsFor therefore
  // compares the instance id as well.
  std::unordered_map<const Text*, TextEntry> textCache;
  uint64_t buildCount = 0;

  explicit Impl(DrawList& l) : list(l) {}

  StrRef Store(std::string_view s) {
    // A position and length rather than a pointer, because the buffer may move as it grows. The
    // reference holds until Clear empties the buffer.
    StrRef ref{static_cast<uint32_t>(list.strings_.size()), static_cast<uint32_t>(s.size())};
    list.strings_.append(s);
    return ref;
  }

  // The returned reference is good only until the next Push or CullLast, since either may move or
  // remove the command. Emitters fill everything in before they cull.
  DrawCommand& Push(DrawCommand::Type type, Rect clip) {
    DrawCommand& c = list.commands_.emplace_back();
    c.type = type;
    c.clip = clip;
    return c;
  }
  // Drops the last command when nothing of it shows inside its clip.
  void CullLast() {
    const DrawCommand& c = list.commands_.back();
    // Written as a negated test so that a NaN size is dropped too. Text the command stored stays
    // in strings_ unused; its runs are taken back by EmitText.
    if (!(c.size.x > 0 && c.size.y > 0) || !Overlaps(c.Bounds(), c.clip)) list.commands_.pop_back();
  }

  const std::vector<RichText::Run>& RunsFor(const Text& text) {
    TextEntry& e = textCache[&text];
    // Parses again only when something the runs depend on has changed. A lastBuild of 0 marks an
    // entry just created, as buildCount is at least 1 by the time a walk begins.
    if (e.id != text.instanceId() || e.source != text.text || e.color != text.color ||
        e.size != text.fontSize || e.bold != text.bold || e.rich != text.richText ||
        e.lastBuild == 0) {
      e.id = text.instanceId();
      e.source = text.text;
      e.color = text.color;
      e.size = text.fontSize;
      e.bold = text.bold;
      e.rich = text.richText;
      e.runs = text.Runs();
    }
    e.lastBuild = buildCount;
    return e.runs;
  }

  void SweepTextCache() {
    // Every 128th build drops the texts that were not reached in about the last 120. At build 256
    // an entry last used at 135 goes and one used at 136 stays.
    if (buildCount % 128 != 0) return;
    std::erase_if(textCache,
                  [&](const auto& kv) { return kv.second.lastBuild + 120 < buildCount; });
  }

  // ---- the world

  void EmitWorldItem(const WorldItem& item, const Affine& camera, Rect area) {
    // The first matching bit decides. A world canvas is walked as a whole here, so its tree keeps
    // together at the canvas's place in the sorted order.
    if (item.bits & kCanvas) {
      const auto& canvas = static_cast<const Canvas&>(*item.component);
      WalkCanvas(canvas, camera * WorldCanvasAffine(canvas), area);
    } else if (item.bits & kSprite) {
      EmitSprite(static_cast<const SpriteRenderer&>(*item.component), camera, area);
    } else if (item.bits & kSkeleton) {
      EmitSkeleton(static_cast<const SkeletonAnimation&>(*item.component), camera, area);
    } else if (item.bits & kParticles) {
      EmitParticles(static_cast<const ParticleSystem&>(*item.component), camera, area);
    }
  }

  void EmitSprite(const SpriteRenderer& s, const Affine& camera, Rect area) {
    if (s.sprite.empty() || !(s.color.a > 0)) return;
    Affine m = camera * WorldOf(s.gameObject());
    if (m.Det() == 0) return;
    DrawCommand& c = Push(DrawCommand::Type::Sprite, area);
    // The sprite is centered on the object's origin, its size given in the object's own units
    // before scaling.
    PlaceBox(m, {-s.size.x / 2, -s.size.y / 2, s.size.x, s.size.y}, c);
    // PlaceBox has already set flipX for a mirrored transform, so the sprite's own flip toggles
    // it: two mirrorings cancel out.
    c.flipX = c.flipX != s.flipX;
    c.flipY = s.flipY;
    c.color = s.color;
    c.sprite = Store(s.sprite);
    c.paintSize = c.size;
    c.sourceId = s.instanceId();
    CullLast();
  }

  void EmitSkeleton(const SkeletonAnimation& s, const Affine& camera, Rect area) {
    // Without a clip the figure still stands there, at rest.
    if (!(s.color.a > 0)) return;
    Affine m = camera * WorldOf(s.gameObject());
    if (m.Det() == 0) return;
    const SkeletonClip& clip = s.clip();
    float phase = s.phase();
    if (const SkeletonSpriteMotion& motion = clip.sprite; !motion.sprite.empty()) {
      // Not a figure: one picture that grows, rises and fades with the clip's phase.
      float side = motion.size * (motion.base + motion.grow * phase);
      // The rise grows steadily with the phase, while the bob is a half sine: nothing at phase 0
      // and 1, highest at 0.5.
      float lift = motion.rise * phase + motion.bob * std::sin(phase * std::numbers::pi_v<float>);
      Color color = s.color;
      // With fadeStart 0.8 and fadeLength 0.2, phase 0.9 leaves half the alpha. The fade begins
      // without a jump when the two add up to 1.
      if (motion.fadeLength > 0 && phase > motion.fadeStart)
        color.a *= (1 - phase) / motion.fadeLength;
      if (!(color.a > 0)) return;
      DrawCommand& c = Push(DrawCommand::Type::Sprite, area);
      PlaceBox(m, {-side / 2, lift - side / 2, side, side}, c);
      c.flipX = c.flipX != s.flipX;
      c.color = color;
      c.sprite = Store(motion.sprite);
      c.paintSize = c.size;
      c.sourceId = s.instanceId();
      CullLast();
      return;
    }
    FigureDraw f;
    f.figure = s.figure;
    f.skin = s.drawnSkin();
    f.pose = clip.pose;
    f.variant = s.variant;
    f.phase = phase;
    Vector2 box = s.size;
    DrawCommand& c = Push(DrawCommand::Type::Figure, area);
    // Unlike a sprite, a figure stands on its origin: the box is centered sideways and extends
    // upwards from 0.
    PlaceBox(m, {-box.x / 2, 0, box.x, box.y}, c);
    c.flipX = c.flipX != s.flipX;
    c.color = s.color;
    c.figure = f;
    c.paintSize = c.size;
    c.sourceId = s.instanceId();
    CullLast();
  }

  // Keeps no state per particle. Each one's place, size and fade are worked out anew from its
  // index, the system's elapsed time and the seeded hash, so the same time gives the same picture.
  void EmitParticles(const ParticleSystem& p, const Affine& camera, Rect area) {
    if (!p.isPlaying() || !(p.emissionRate > 0) || !(p.startLifetime > 0) ||
        !(p.startColor.a > 0) || !(p.startSize > 0))
      return;
    int alive = std::min(p.AliveCount(), kMaxParticlesPerSystem);
    if (alive <= 0) return;
    Affine m = camera * WorldOf(p.gameObject());
    if (m.Det() == 0) return;
    int last = p.EmittedCount();
    double t = p.elapsed();
    float paintSide = p.startSize * UnitPixels(m).x;
    for (int k = last - alive + 1; k <= last; ++k) {
      // Particle k is taken as born at k / emissionRate. At rate 10 and elapsed time 2.05,
      // particle 20 is 0.05 old and particle 11 is 0.95 old.
      double age = t - static_cast<double>(k) / p.emissionRate;
      float u = static_cast<float>(age / p.startLifetime);
      if (u < 0 || u >= 1) continue;
      auto ku = static_cast<uint32_t>(k);
      // Between 60 and 120 degrees, a cone around straight up in the system's own axes.
      float dir = (60 + 60 * Hash01(p.seed, ku, 1)) * static_cast<float>(kDegToRad);
      float speed = 0.4f + 0.5f * Hash01(p.seed, ku, 2);
      float jitter = (Hash01(p.seed, ku, 3) - 0.5f) * 0.4f;
      float travelled = speed * static_cast<float>(age);
      Vector2 at{jitter + std::cos(dir) * travelled, std::sin(dir) * travelled};
      // Shrinks to 60 percent of the start size by the end of its life, while the alpha below runs
      // down to nothing.
      float side = p.startSize * (1 - 0.4f * u);
      DrawCommand& c = Push(DrawCommand::Type::Sprite, area);
      PlaceBox(m, {at.x - side / 2, at.y - side / 2, side, side}, c);
      c.color = p.startColor;
      c.color.a *= 1 - u;
      c.sprite = Store(p.sprite);
      // One paint size for the whole system, taken from the start size; the shrinking changes only
      // the box.
      c.paintSize = {paintSide, paintSide};
      c.sourceId = p.instanceId();
      CullLast();
    }
  }

  // ---- canvases

  // `toPixels` maps the canvas's canvas units to pixels.
  void WalkCanvas(const Canvas& canvas, const Affine& toPixels, Rect clip) {
    const GameObject& root = canvas.gameObject();
    const RectTransform* rt = root.rectTransform();
    if (!rt) return;
    // The root's rectangle is read directly, with anchoredPosition as its lower left corner,
    // because it has no parent rectangle to be anchored in.
    Rect r{rt->anchoredPosition().x, rt->anchoredPosition().y, rt->sizeDelta().x,
           rt->sizeDelta().y};
    // Sprites and texts are painted at the size the layout gives them; the scales of the
    // elements below (open and close pops) only stretch what was painted.
    Vector2 unit = UnitPixels(toPixels);
    Vector3 rootScale = rt->localScale();
    // The root's own scale counts as layout. At 1.5 pixels per unit and root scale 1 this is 1.5,
    // and a child scaled to 0.5 is still painted at 1.5. The larger axis wins when the two differ.
    float layoutScale = std::max(unit.x * std::fabs(rootScale.x), unit.y * std::fabs(rootScale.y));
    viewports.clear();
    WalkNode(root, toPixels, r, 1.0f, clip, layoutScale, true);
  }

  // Draws a node and then its children, so a child's commands follow its parent's. The node must
  // have a RectTransform; WalkCanvas and the loop over the children check that before calling.
  void WalkNode(const GameObject& node, const Affine& parent, Rect r, float alpha, Rect clip,
                float layoutScale, bool isRoot) {
    const RectTransform& rt = *node.rectTransform();
    Vector2 pivotPoint{r.x + r.width * rt.pivot().x, r.y + r.height * rt.pivot().y};
    Vector3 s = rt.localScale();
    // Maps the node's own coordinates, with (0, 0) at its lower left corner, into the parent's,
    // turning and scaling about the pivot. For r = {10, 20, 100, 50}, a centered pivot and scale
    // 0.5, the corner lands at (35, 32.5). The root's rotation is left out because
    // WorldCanvasAffine has already applied it.
    Affine local = Affine::Translate(pivotPoint) *
                   Affine::Rotate(isRoot ? 0.0f : rt.localRotationZ()) * Affine::Scale(s.x, s.y) *
                   Affine::Translate({r.x - pivotPoint.x, r.y - pivotPoint.y});
    Affine m = parent * local;
    if (m.Det() == 0 || !std::isfinite(m.Det())) return;  // scaled to nothing: nor its children

    // Fade groups: alphas multiply down the tree; a group that ignores its parents starts anew.
    const auto& comps = node.components();
    uint16_t present = 0;
    float own = 1;
    bool restart = false;
    for (const auto& comp : comps) {
      uint16_t bits = types.Classify(*comp);
      present |= bits;
      if ((bits & kGroup) && comp->enabled()) {
        const auto& g = static_cast<const CanvasGroup&>(*comp);
        own *= g.alpha();
        restart = restart || g.ignoreParentGroups;
      }
    }
    // Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 if it ignores parent groups.
    alpha = restart ? own : alpha * own;
    if (!(alpha > 0)) return;

    Vector2 size{r.width, r.height};
    // A second pass, because a CanvasGroup may come after the graphic in the component list and
    // the alpha has to be complete before anything is drawn.
    if (present & (kImage | kRawImage | kText)) {
      for (const auto& comp : comps) {
        uint16_t bits = types.Classify(*comp);
        if (!(bits & (kImage | kRawImage | kText)) || !comp->enabled() || comp->destroyRequested())
          continue;
        if (bits & kImage) {
          EmitImage(static_cast<const Image&>(*comp), m, size, alpha, clip, layoutScale);
        } else if (bits & kRawImage) {
          EmitRawImage(static_cast<const RawImage&>(*comp), m, size, alpha, clip, layoutScale);
        } else {
          EmitText(static_cast<const Text&>(*comp), m, size, alpha, clip, layoutScale);
        }
      }
    }

    size_t viewportMark = viewports.size();
    if (present & kScroll) {
      for (const auto& comp : comps) {
        if (!(types.Classify(*comp) & kScroll)) continue;
        const auto& scroll = static_cast<const ScrollRect&>(*comp);
        const RectTransform* v = scroll.viewport.Get();
        // A ScrollRect without a viewport clips to its own node. The test below comes after this
        // loop, so it finds that node at once; a separate viewport is found when the walk reaches
        // it.
        viewports.push_back(v ? &v->gameObject() : &node);
      }
    }
    Rect childClip = clip;
    if (std::find(viewports.begin(), viewports.end(), &node) != viewports.end()) {
      // Only the children are clipped to the viewport; its own graphics were drawn above with the
      // outer clip. The clip is an upright rectangle, so a turned viewport clips to its bounds.
      DrawCommand box;
      PlaceBox(m, {0, 0, size.x, size.y}, box);
      childClip = Intersect(clip, box.Bounds());
    }
    if (childClip.width > 0 && childClip.height > 0) {
      for (const GameObject* child : node.children()) {
        if (!child->activeInHierarchy() || child->destroyRequested()) continue;
        const RectTransform* crt = child->rectTransform();
        if (!crt) continue;
        WalkNode(*child, m, ChildRect(*crt, size), alpha, childClip, layoutScale, false);
      }
    }
    // Forgets the viewports found at this node, so the list is back to what the caller had when a
    // sibling is walked.
    viewports.resize(viewportMark);
  }

  // RectTransform::RectInParent, with the parent's size already known.
  static Rect ChildRect(const RectTransform& rt, Vector2 ps) {
    // In a 400 x 300 parent, anchors, pivot at 0.5, size 100 x 50 and position (10, 0) give {160,
    // 125, 100, 50}. With x anchors 0 and 1, a sizeDelta.x of -20 gives width 380, a margin of 10
    // on both sides when centered.
    float minX = ps.x * rt.anchorMin().x, maxX = ps.x * rt.anchorMax().x;
    float minY = ps.y * rt.anchorMin().y, maxY = ps.y * rt.anchorMax().y;
    float w = maxX - minX + rt.sizeDelta().x, h = maxY - minY + rt.sizeDelta().y;
    float pivotX = minX + (maxX - minX) * rt.pivot().x + rt.anchoredPosition().x;
    float pivotY = minY + (maxY - minY) * rt.pivot().y + rt.anchoredPosition().y;
    return {pivotX - w * rt.pivot().x, pivotY - h * rt.pivot().y, w, h};
  }

  void EmitImage(const Image& img, const Affine& m, Vector2 size, float alpha, Rect clip,
                 float layoutScale) {
    Color color = img.color;
    color.a *= alpha;
    if (!(color.a > 0) || !(size.x > 0 && size.y > 0)) return;
    Rect drawRect = img.DrawRect({0, 0, size.x, size.y}, list.spriteSizes_);
    if (!(drawRect.width > 0 && drawRect.height > 0)) return;
    Rect shown = drawRect;
    Rect uv{0, 0, 1, 1};
    float arcStart = 0, arcSweep = 360;
    switch (img.fillMethod) {
      case Image::FillMethod::Horizontal:
      case Image::FillMethod::Vertical:
        shown = img.FilledRect(drawRect);
        if (!(shown.width > 0 && shown.height > 0)) return;
        // The part of the picture that shows, with v counted from the top although the rectangles
        // have y up. If the lower 40 of 100 units show, v starts at 0.6 and spans 0.4.
        uv = {(shown.x - drawRect.x) / drawRect.width,
              (drawRect.yMax() - shown.yMax()) / drawRect.height, shown.width / drawRect.width,
              shown.height / drawRect.height};
        break;
      case Image::FillMethod::Radial360: {
        Image::Arc arc = img.FilledArc();
        if (arc.sweepDegrees == 0) return;
        arcStart = arc.startDegrees;
        arcSweep = arc.sweepDegrees;
        break;
      }
      case Image::FillMethod::None:
        break;
    }
    DrawCommand& c = Push(DrawCommand::Type::Sprite, clip);
    PlaceBox(m, shown, c);
    c.color = color;
    c.sprite = Store(img.sprite);
    // Taken from the full rectangle, not the filled part, so a moving fill bar keeps the same
    // paint size.
    c.paintSize = {std::min(kMaxPaintSide, drawRect.width * layoutScale),
                   std::min(kMaxPaintSide, drawRect.height * layoutScale)};
    c.uv = uv;
    c.arcStartDegrees = arcStart;
    c.arcSweepDegrees = arcSweep;
    c.sourceId = img.instanceId();
    CullLast();
  }

  void EmitRawImage(const RawImage& img, const Affine& m, Vector2 size, float alpha, Rect clip,
                    float layoutScale) {
    Color color = img.color;
    color.a *= alpha;
    if (!(color.a > 0) || !(size.x > 0 && size.y > 0)) return;
    Rect uvUp = img.uvRect;
    float uw = std::fabs(uvUp.width), vh = std::fabs(uvUp.height);
    if (!(uw > 0 && vh > 0)) return;
    DrawCommand& c = Push(DrawCommand::Type::Sprite, clip);
    PlaceBox(m, {0, 0, size.x, size.y}, c);
    c.flipX = c.flipX != (uvUp.width < 0);
    c.flipY = uvUp.height < 0;
    // A negative width or height means a flipped picture, already noted in the flips above, so the
    // rectangle is put in order here. Its y runs up while the command's runs down: {0, 0, 1,
    // 0.25}, the bottom quarter, becomes v 0.75 with height 0.25.
    float x0 = std::min(uvUp.x, uvUp.x + uvUp.width), y0 = std::min(uvUp.y, uvUp.y + uvUp.height);
    c.uv = {x0, 1 - (y0 + vh), uw, vh};
    c.color = color;
    c.sprite = Store(img.texture);
    // The size of the whole texture, not the part shown: 100 pixels that show a quarter of its
    // width need it painted 400 wide.
    c.paintSize = {std::min(kMaxPaintSide, size.x * layoutScale / uw),
                   std::min(kMaxPaintSide, size.y * layoutScale / vh)};
    c.sourceId = img.instanceId();
    CullLast();
  }

  void EmitText(const Text& text, const Affine& m, Vector2 size, float alpha, Rect clip,
                float layoutScale) {
    if (text.text.empty() || !(size.x > 0 && size.y > 0)) return;
    const std::vector<RichText::Run>& parsed = RunsFor(text);
    auto first = static_cast<uint32_t>(list.runs_.size());
    bool visible = false;
    for (const RichText::Run& run : parsed) {
      TextRunDraw& out = list.runs_.emplace_back();
      out.text = Store(run.text);
      out.color = run.color;
      out.color.a *= alpha;
      out.size = run.size;
      out.bold = run.bold;
      out.italic = run.italic;
      visible = visible || out.color.a > 0;
    }
    // Judged by the runs, since their colors may differ from the text's own. These runs are the
    // last in the buffer, so cutting it back to first removes exactly them.
    if (!visible) {
      list.runs_.resize(first);
      return;
    }
    DrawCommand& c = Push(DrawCommand::Type::Text, clip);
    PlaceBox(m, {0, 0, size.x, size.y}, c);
    c.color = text.color;
    c.color.a *= alpha;
    c.paintSize = size * layoutScale;
    c.firstRun = first;
    c.runCount = static_cast<uint32_t>(list.runs_.size()) - first;
    c.fontSize = std::max(1, text.fontSize);
    c.bestFit = text.bestFit;
    c.bestFitMin = text.bestFitMin;
    c.bestFitMax = text.bestFitMax;
    c.alignment = text.alignment;
    c.lineSpacing = text.lineSpacing;
    c.unitScale = layoutScale;
    if (text.outline.enabled) {
      c.outline = true;
      c.outlineColor = text.outline.color;
      // The edge fades with the text.
      c.outlineColor.a *= text.color.a * alpha;
      // In pixels, with y turned to point down: a distance of (1, -1) at scale 2 becomes (2, 2),
      // right and down.
      c.outlineOffset = {text.outline.distance.x * layoutScale,
                         -text.outline.distance.y * layoutScale};
      // An outline that is fully faded or not offset at all is switched off.
      c.outline = c.outlineColor.a > 0 && (c.outlineOffset.x != 0 || c.outlineOffset.y != 0);
    }
    c.sourceId = text.instanceId();
    size_t before = list.commands_.size();
    CullLast();
    // A culled command must not leave its runs behind. Only the count is compared here, as c may
    // no longer exist.
    if (list.commands_.size() < before) list.runs_.resize(first);
  }
};

DrawList::DrawList() : impl_(std::make_unique<Impl>(*this)) {}
DrawList::~DrawList() = default;

void DrawList::Clear() {
  commands_.clear();
  runs_.clear();
  strings_.clear();
  worldCount_ = 0;
  gameArea_ = {};
  background_ = kNoCameraColor;
}

void DrawList::Build(const Scene& scene, Vector2 viewportSize) {
  Clear();
  Impl& im = *impl_;
  ++im.buildCount;
  viewport_ = viewportSize;
  // The list has been cleared by now, so an empty or NaN viewport gives an empty list, not the
  // previous frame's.
  if (!(viewportSize.x > 0 && viewportSize.y > 0)) return;
  Canvas::Letterbox box = Canvas::Fit(viewportSize);
  gameArea_ = {box.offset.x, box.offset.y, box.size.x, box.size.y};

  // One pass over every component in creation order: the camera, the world's drawings, and the
  // canvases at the roots of UI trees.
  im.worldItems.clear();
  im.screenCanvases.clear();
  const Camera* camera = nullptr;
  // Numbers the drawings in creation order to settle ties below, since std::sort does not keep
  // equal elements in order.
  uint32_t sequence = 0;
  for (const Component* c : scene.components()) {
    if (!c || c->destroyRequested() || !c->enabled()) continue;
    uint16_t bits = im.types.Classify(*c);
    if (!(bits & (kCamera | kCanvas | kSprite | kSkeleton | kParticles))) continue;
    const GameObject& o = c->gameObject();
    if (!o.activeInHierarchy() || o.destroyRequested()) continue;
    if (bits & kCamera) {
      // The first active camera is used and later ones are ignored. Without a camera no world item
      // is drawn, but the screen canvases still are.
      if (!camera) camera = static_cast<const Camera*>(c);
    } else if (bits & kCanvas) {
      const auto* canvas = static_cast<const Canvas*>(c);
      // A canvas below another canvas is drawn as part of that canvas's tree.
      if (o.parent() && o.parent()->GetComponentInParent<Canvas>()) continue;
      if (canvas->renderMode() == Canvas::RenderMode::WorldSpace) {
        im.worldItems.push_back(
            {scene.sortingLayers().Key(canvas->sortingLayer, canvas->sortingOrder), sequence++,
             bits, c});
      } else {
        im.screenCanvases.emplace_back(canvas, sequence++);
      }
    } else if (bits & kSprite) {
      im.worldItems.push_back(
          {static_cast<const SpriteRenderer*>(c)->sortKey(), sequence++, bits, c});
    } else if (bits & kSkeleton) {
      im.worldItems.push_back(
          {static_cast<const SkeletonAnimation*>(c)->sortKey(), sequence++, bits, c});
    } else if (bits & kParticles) {
      im.worldItems.push_back(
          {static_cast<const ParticleSystem*>(c)->sortKey(), sequence++, bits, c});
    }
  }

  if (camera) {
    background_ = camera->backgroundColor;
    Rect view = camera->WorldRect();
    if (view.width > 0 && view.height > 0) {
      float sx = gameArea_.width / view.width, sy = gameArea_.height / view.height;
      // Stretches the camera's view over the game area and turns y over. For a view {-4, -3, 8, 6}
      // on an 800 x 600 area at (0, 0), the scale is 100, world (0, 0) goes to (400, 300) and the
      // top edge y = 3 goes to 0.
      Affine toPixels{sx, 0, 0, -sy, gameArea_.x - view.x * sx, gameArea_.y + view.yMax() * sy};
      std::sort(im.worldItems.begin(), im.worldItems.end(), [](const auto& a, const auto& b) {
        return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
      });
      for (const auto& item : im.worldItems) im.EmitWorldItem(item, toPixels, gameArea_);
    }
  }
  // Commands before this index belong to the world, those from it on to the screen canvases.
  worldCount_ = commands_.size();

  std::sort(im.screenCanvases.begin(), im.screenCanvases.end(), [](const auto& a, const auto& b) {
    return a.first->sortingOrder != b.first->sortingOrder
               ? a.first->sortingOrder < b.first->sortingOrder
               : a.second < b.second;
  });
  for (const auto& [canvas, seq] : im.screenCanvases) {
    (void)seq;
    // Each screen canvas is fitted by its own reference resolution, so its area and clip can
    // differ from gameArea_.
    Canvas::Letterbox fit = Canvas::Fit(viewportSize, canvas->referenceResolution());
    if (!(fit.scale > 0)) continue;
    // Canvas (0, 0) is the lower left corner of the fitted area: with offset.y 50 and size.y 500
    // it lies at pixel y 550.
    Affine toPixels{fit.scale, 0, 0, -fit.scale, fit.offset.x, fit.offset.y + fit.size.y};
    im.WalkCanvas(*canvas, toPixels, {fit.offset.x, fit.offset.y, fit.size.x, fit.size.y});
  }
  im.SweepTextCache();
}

// The canvas's own scale is not part of this mapping or of its inverse below; its parents' scales
// are.
Vector2 WorldCanvasToWorld(const Canvas& canvas, Vector2 canvasPoint) {
  return WorldCanvasAffine(canvas).Apply(canvasPoint);
}

// No value when the mapping cannot be inverted, for instance when a parent is scaled to zero.
std::optional<Vector2> WorldToWorldCanvas(const Canvas& canvas, Vector2 worldPoint) {
  auto inverse = WorldCanvasAffine(canvas).Inverse();
  if (!inverse) return std::nullopt;
  return inverse->Apply(worldPoint);
}

namespace {
// Copies the value's bytes, so it suits plain values without padding; padding could make equal
// values give different keys.
template <class T>
void AppendRaw(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}
}  // namespace

// Appends what the layout of a text depends on to key, without clearing it first. Colors are left
// out, so a fading text keeps its key. Sizes are rounded to whole pixels: widths of 100.1 and
// 100.4 give the same bytes.
void AppendTextLayoutKey(const DrawList& list, const DrawCommand& command, std::string& key) {
  AppendRaw(key, static_cast<int>(std::lround(command.paintSize.x)));
  AppendRaw(key, static_cast<int>(std::lround(command.paintSize.y)));
  AppendRaw(key, command.unitScale);
  AppendRaw(key, command.fontSize);
  AppendRaw(key, command.bestFit);
  AppendRaw(key, command.bestFitMin);
  AppendRaw(key, command.bestFitMax);
  AppendRaw(key, command.alignment);
  AppendRaw(key, command.lineSpacing);
  for (const TextRunDraw& run : list.RunsOf(command)) {
    AppendRaw(key, run.size);
    AppendRaw(key, static_cast<char>((run.bold ? 1 : 0) | (run.italic ? 2 : 0)));
    // The length keeps the run borders apart: "ab" then "c" differs from "a" then "bc".
    AppendRaw(key, run.text.length);
    key.append(list.Str(run.text));
  }
}

Vector2 AlignmentFractions(Text::Alignment alignment) {
  // Relies on the enum's order, three columns to a row: value 5 is column 2, row 1, which gives
  // (1, 0.5).
  int a = static_cast<int>(alignment);
  return {static_cast<float>(a % 3) / 2, static_cast<float>(a / 3) / 2};
}

}  // namespace engine
