#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "art/ArtKit.h"
#include "backends/QuadBatch.h"
#include "backends/RetainedFrame.h"
#include "backends/TextRenderer.h"
#include "backends/TextureAtlas.h"
#include "engine/DrawList.h"
#include "engine/PixelRect.h"
#include "platform/LruCache.h"
#include "platform/Renderer.h"

namespace art {
class PictureCache;
}

namespace platform {

// Draws a draw list onto an SDL renderer; the window and the software back-ends both draw through
// it. Owns the textures it paints: sprites from the art kit cached by (id, width, height), figures
// by (kind, skin, family, phase in sixteenths, floor, size), both in one byte-bounded LRU cache,
// and the text renderer. Tints, fades, fill clipping (partial pictures and radial fans), rotation
// and mirroring happen at draw time, so one painted texture serves every colour and fill amount.
// Does not present: its owner does.
class SdlDrawer {
 public:
  struct Vector2i {
    int x = 0, y = 0;
  };
  SdlDrawer(SDL_Renderer* renderer, const RenderOptions& options);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Clears the whole target to the bar colour, the game area to the background, then draws every
  // command in order.
  void Draw(const engine::DrawList& list);
  // The same frame painted where `frame` keeps it, where only what changed since the frame kept
  // there is painted again, and then shown (RetainedFrame::Show). Draws as Draw does where the
  // frame has nowhere to be kept. True when the frame is shown already and must not be
  // presented; false when the caller presents.
  bool DrawRetained(const engine::DrawList& list, RetainedFrame& frame);
  Renderer::Stats stats() const;
  // Whether pictures painted from now on are stored without their fully transparent margins,
  // which draws the same pixels in less texture memory. On by default where the renderer
  // samples by pixel centres (GPU and software GL); SDL's own software renderer blits upright
  // quads by whole texels, where a cut part of a stretched picture would step differently.
  void SetTrimming(bool on) { trim_ = on; }

  static constexpr int kMaxPaintSide = 4096;
  static constexpr int64_t kMaxPaintPixels = int64_t{8} << 20;

 private:
  using Picture = TextureAtlas::Picture;
  // A painted picture and the part of it known to be fully opaque (fractions, y down; empty when
  // none), which hides whatever was drawn before beneath it.
  struct Painted {
    Picture picture;
    engine::Rect opaque;
    // A tile holds the texels [x0, x1) x [y0, y1) of its picture: those of it that showed when it
    // was painted, or all of the tile once more of it showed.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A big picture kept only in part (the rest lay outside its clip): the texels [x0, x1) x
    // [y0, y1) of it are stored (less its transparent margins), and a command that shows more of
    // it has it stored whole.
    bool part = false;
  };
  const Painted* Cached(std::string_view key);
  // `trim`: stored without the picture's fully transparent margins; `keep`: only these texels
  // are stored (null: all of them).
  const Painted* Keep(std::string_view key, const art::Pixels& pixels, bool trim,
                      const engine::PixelRect* keep = nullptr);
  // What `paint` paints, read from the disk cache instead when it has the picture under `key`.
  art::Pixels Paint(std::string_view key, const std::function<art::Pixels()>& paint);
  // `shows`: the texels of it the command shows, where that is known to be less than all of it
  // (null: all).
  const Painted* SpriteTexture(std::string_view id, int width, int height, bool trim,
                               const engine::PixelRect* shows = nullptr);
  // For a big upright picture (one with a texture of its own) that lies partly outside its clip:
  // the texels of it inside the clip, with a texel more around them for filtering; false when
  // it shows all or nearly all of it.
  bool ShownPart(const engine::DrawCommand& c, int width, int height,
                 engine::PixelRect& shows) const;
  const Painted* FigureTexture(const engine::FigureDraw& figure, int width, int height, bool trim);
  const Painted* White();
  const Painted* PictureOf(const engine::DrawList& list, const engine::DrawCommand& c);
  // Finds what later opaque pictures hide: commands hidden completely are skipped, and upright
  // pictures hidden in part are cut into the pieces that still show, so that stacked panels do
  // not fill the screen many times over.
  void FindHidden(const engine::DrawList& list);
  // A part of a picture in its texels, from x0/y0 up to but excluding x1/y1.
  using Piece = engine::PixelRect;
  bool CutAway(const engine::DrawCommand& c, Vector2i texels, engine::Rect occluder,
               std::vector<Piece>& pieces);
  // Big upright pictures (too big for the atlas) are kept in tiles, painted only where they show:
  // wide, low tiles (what shows of a background is mostly bands between the pictures over it),
  // each painted with a texel of its neighbours around it so that scaled drawing blends across
  // tile edges as across one texture.
  // With their border and the atlas' padding four tiles make a row of a 1024-texel page.
  static constexpr int kTileWidth = 252;
  static constexpr int kTileHeight = 60;
  // Pictures past either bound are tiled.
  static constexpr int kTiledSide = 1024;
  static constexpr int64_t kTiledPixels = 256 * 1024;
  // Cuts the tiles of a tiled command down to what shows inside `shown` and is not covered by
  // the occluders found so far; false when nothing shows. The pieces (each inside one tile) go to
  // pieces_, their range to lastTiledRange_.
  bool CutTiles(const engine::DrawCommand& c, engine::Rect shown);
  bool Tiled(const engine::DrawList& list, const engine::DrawCommand& c) const;
  // Painted where it shows: just the part `need` (in texels of the whole picture) when that is
  // the first part of the tile asked for, all of the tile when a later frame shows more of it.
  const Painted* TileTexture(std::string_view id, int width, int height, int tx, int ty,
                             const Piece& need);
  // The fully opaque rectangle of a tiled picture (as OpaqueCore finds it), worked out from a
  // band-by-band painting once per picture and size.
  engine::Rect TiledCore(std::string_view id, int width, int height);
  void DrawTiled(const engine::DrawList& list, const engine::DrawCommand& c, const Piece* pieces,
                 size_t count);
  void DrawPieces(const Picture& picture, const engine::DrawCommand& c, const Piece* pieces,
                  size_t count);
  // Pictures are painted at the size they are drawn: drawn a texel to a pixel, nearest sampling
  // gives the pixels linear sampling would (at whole pixels) for much less work in a software GL;
  // stretched ones (a panel's pop, a rotation) are filtered.
  static bool OneToOne(const engine::DrawCommand& c, float pixelsX, float pixelsY, float texelsX,
                       float texelsY);
  void UseScaleMode(SDL_Texture* texture, bool linear);
  void EmitQuad(const Picture& picture, const engine::DrawCommand& c, engine::Rect box,
                engine::Rect tex, SDL_Color tint, bool snap = false);
  void DrawPicture(const Picture& picture, const engine::DrawCommand& c);
  void DrawFan(const Picture& picture, const engine::DrawCommand& c);
  // False when nothing of the clip is left inside the damaged rectangle being painted.
  bool SetClip(const engine::Rect& clip);
  void ClearArea(const engine::DrawList& list);
  // Draws the commands not hidden; with `ranges`, notes the range of shapes each one gave (the
  // batch records them); with `damage`, only where those shapes touch it, each damaged
  // rectangle at a time.
  void DrawCommands(const engine::DrawList& list,
                    std::vector<std::pair<uint32_t, uint32_t>>* ranges,
                    const std::vector<engine::PixelRect>* damage);
  void DrawCommand(const engine::DrawList& list, size_t i);
  // Counts every change to the textures pictures are drawn from.
  uint64_t TextureChanges() const;
  // For a kept frame: where clipped drawing is exact, the shapes drawn from texels written since
  // the kept frame was painted (the write numbered `since` on) are marked fresh, so that they
  // are painted again, and the count of changes given to the frame asks for the whole frame only
  // when writes since then are no longer noted (`lost`), the atlas was emptied or the last frame
  // was drawn from its commands; elsewhere every change to the textures asks for the whole frame.
  void MarkFresh(std::vector<QuadBatch::Shape>& shapes, uint64_t since) const;
  uint64_t KeptFrameChanges(bool lost) const;
  // Whether the shapes noted down can be drawn as they are: no texture one of them uses was
  // destroyed while the frame was noted down and no texels they use were written after them;
  // otherwise the frame is drawn from its commands again.
  bool CanRedraw(const std::vector<QuadBatch::Shape>& shapes, uint64_t generation) const;
  // Draws the shapes noted down where they touch the damaged rectangles, each rectangle at a
  // time: each is painted whole (cleared, then every shape over it in order), so the order of
  // the rectangles does not change the pixels.
  void Redraw(const std::vector<QuadBatch::Shape>& shapes,
              const std::vector<engine::PixelRect>& damage);
  void NoteWritten(const TextureAtlas::Written& area);

  SDL_Renderer* renderer_;
  std::unique_ptr<QuadBatch> batch_;
  std::unique_ptr<TextureAtlas> atlas_;
  LruCache<Painted> pictures_;
  LruCache<engine::Rect> tiledCores_;
  art::PictureCache* diskPictures_;  // may be null
  Painted white_;                    // plain boxes: the middle of a small white square
  std::vector<bool> hidden_;
  std::vector<engine::Rect> occluders_;
  struct PieceRange {
    uint32_t first = 0, count = 0;  // no pieces: drawn whole
  };
  std::vector<PieceRange> pieceRanges_;
  PieceRange lastTiledRange_;
  std::vector<Piece> pieces_, visible_, scratch_;
  std::vector<Piece> tileNeeds_;  // per tile of the tiled picture being drawn: what shows of it
  std::vector<std::pair<float, engine::Rect>> byOverlap_;
  std::vector<engine::Vector2> polygon_, polygonScratch_;  // a fan triangle being cut
  std::unique_ptr<TextRenderer> text_;
  std::string key_;  // reused for lookups
  bool nearestWhenExact_ = false;
  // Pictures are stored without their fully transparent margins (see Keep).
  bool trim_ = false;
  engine::Rect clip_{-1, -1, -1, -1};
  Renderer::Stats stats_;
  int64_t drawCallsBefore_ = 0;
  // While painting a damaged rectangle: it, in pixels; every clip is cut down to it.
  bool damaged_ = false;
  SDL_Rect damageRect_{};
  uint64_t atlasUpdates_ = 0, dropped_ = 0;
  std::vector<QuadBatch::Shape>* recorded_ = nullptr;  // while noting a frame down
  std::vector<std::pair<uint32_t, uint32_t>> shapeRanges_;
  std::vector<engine::PixelRect> shapeBounds_;
  // The latest texels written, each with the frame being noted down then (0: none) and how many
  // of its shapes were noted before it; writes_[0] is the write numbered writesBase_.
  struct Write {
    TextureAtlas::Written area;
    uint64_t frame = 0;
    size_t shapesBefore = 0;
  };
  std::vector<Write> writes_;
  uint64_t writesBase_ = 0;
  uint64_t framesNoted_ = 0;
  // While noting a frame down: a texture one of its shapes uses was destroyed, or writes of it
  // were no longer noted.
  bool destroyedInUse_ = false, writesLostInFrame_ = false;
  uint64_t wholeFrames_ = 0;  // kept frames that had to be painted from their commands
  // Pictures changed under a kept frame repaint only the shapes drawn from them (see MarkFresh).
  bool exactParts_ = false;
};

}  // namespace platform
