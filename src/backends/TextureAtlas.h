#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Big textures that many small pictures (icons, buttons, glyph runs) share, so that a frame of
// hundreds of them draws from a few textures and the GPU back-ends batch them instead of switching
// texture for every one. Owns its pages, made one at a time as they are needed. Pictures are
// packed in shelves of similar height with a transparent pixel around each; the space of a
// picture given back (Release) is used again for the next one that fits in it, so pages hold what
// the caches keep rather than everything ever painted. Only when every page is full is the atlas
// emptied at once (Reset); the caches that point into it repaint what they need, which they notice
// by the generation changing. Main thread only.
class TextureAtlas {
 public:
  struct Slot {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, width = 0, height = 0;  // the picture inside its page, padding excluded
    int pageWidth = 0, pageHeight = 0;
    // The space the picture takes in its page, padding included (-1: a texture of its own).
    int page = -1;
    int areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
  };

  TextureAtlas(SDL_Renderer* renderer, int pageSize = 1024, int maxPages = 8);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Whether a picture of this size belongs in the atlas (small ones do; big ones get a texture of
  // their own).
  bool Fits(int width, int height) const;
  // Called before a page's pixels change (a picture is added or the atlas is emptied), so that
  // drawing queued from the old pixels can be sent first.
  void SetBeforeUpdate(std::function<void()> fn) { beforeUpdate_ = std::move(fn); }
  // Texels that changed: `area` of `texture` (a picture's space in a page, padding included, or
  // all of a texture just made), in texels of a texture `textureWidth` x `textureHeight`.
  struct Written {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int textureWidth = 0, textureHeight = 0;
  };
  // Called after texels were written, and before a texture is destroyed (a picture with a
  // texture of its own given back, or pages the atlas drops when it is emptied), so that whoever
  // keeps what was drawn from them knows which of it is stale.
  void SetOnWritten(std::function<void(const Written&)> fn) { onWritten_ = std::move(fn); }
  void SetOnDestroy(std::function<void(SDL_Texture*)> fn) { onDestroy_ = std::move(fn); }
  // Copies straight-alpha ARGB pixels (rows `pitch` bytes apart) into a page. None when the
  // picture is too big for the atlas or every page is full (Reset, then try again).
  std::optional<Slot> Add(const uint32_t* argb, int width, int height, int pitch);
  // Forgets every picture; slots handed out before are stale from now on.
  void Reset();

  // A picture as the caches keep it: a slot in the atlas, or a texture of its own for a big one.
  struct Picture {
    SDL_Texture* own = nullptr;  // owned by whoever keeps the picture; see Release
    Slot slot;
    uint64_t generation = 0;
    // A picture stored trimmed of its transparent margins: the slot holds the texels from
    // (left, top) on of a fullWidth × fullHeight picture (no texture at all when none of it
    // shows). fullWidth 0: the slot holds the whole picture.
    int left = 0, top = 0, fullWidth = 0, fullHeight = 0;
    bool trimmed() const { return fullWidth > 0; }
  };
  // Puts a picture where it belongs: in the atlas (emptying it first when it is full) or in a
  // texture of its own. None when no texture can be made.
  std::optional<Picture> Store(const uint32_t* argb, int width, int height, int pitch);
  // Whether the picture can still be drawn (its atlas slot was not emptied).
  bool Valid(const Picture& picture) const {
    return picture.own || picture.generation == generation_;
  }
  // Gives a picture back: its own texture goes; its space in a page is free for another picture.
  void Release(Picture& picture);
  uint64_t generation() const { return generation_; }
  size_t pageCount() const { return pages_.size(); }
  // Texture memory held: the pages and the pictures with textures of their own.
  size_t bytes() const {
    return pages_.size() * static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_) * 4 +
           ownBytes_;
  }

 private:
  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
  };
  struct Shelf {
    int y = 0, height = 0, cursorX = 0;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    std::vector<Area> free;  // space given back
  };
  // Finds room for a w × h area (padding included) in a page: space given back first, then the
  // shelf that wastes the least height, then a new shelf.
  bool Place(Page& page, int w, int h, Area& at);
  static bool TakeFree(Page& page, int w, int h, Area& at);

  SDL_Renderer* renderer_;
  int pageSize_;
  int maxPages_;
  std::vector<Page> pages_;
  std::vector<uint32_t> staging_;  // a padded copy of the picture being added
  uint64_t generation_ = 1;
  size_t ownBytes_ = 0;
  std::function<void()> beforeUpdate_;
  std::function<void(const Written&)> onWritten_;
  std::function<void(SDL_Texture*)> onDestroy_;
};

}  // namespace platform
