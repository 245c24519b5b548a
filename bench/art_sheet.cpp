// Writes the art kit's contact sheet: every sprite at a typical size, the floors with their
// places and a visitor between place and front, and rows of figures per kind and clip family,
// labelled, onto one PNG (docs/art/contact-sheet.png unless a path is given). With --parts DIR
// it also writes each section as its own PNG, for a closer look.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "art/ArtKit.h"

namespace {

using art::ClipFamily;

constexpr int kSheetWidth = 1560;
constexpr int kGap = 14;
// Height reserved under each picture for its caption; Place adds it to the row height, so the next
// row starts below the text.
constexpr int kLabel = 16;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Size {
  int w, h;
};

// Looks the id up in the exact table first and then falls through the prefix and suffix rules, so
// a table row beats a rule: "ui/button_round" gets 96x96 from the table although it also matches
// the "ui/button_" rule of 240x84. An id that matches nothing gets 100x100.
Size SizeFor(const std::string& id) {
  struct Row {
    const char* id;
    Size size;
  };
  static const Row kRows[] = {
      {"ui/panel", {260, 320}},
      {"ui/panel_dark", {240, 120}},
      {"ui/title_band", {300, 70}},
      {"ui/top_bar", {720, 120}},
      {"ui/button_round", {96, 96}},
      {"ui/close", {80, 80}},
      {"ui/bar_bg", {260, 34}},
      {"ui/bar_fill", {260, 34}},
      {"ui/bar_fill_gold", {260, 34}},
      {"ui/overlay", {60, 60}},
      {"ui/white", {60, 60}},
      {"ui/plate", {220, 56}},
      {"ui/timer_plate", {180, 48}},
      {"ui/badge", {48, 48}},
      {"ui/ribbon", {380, 96}},
      {"ui/rays", {240, 240}},
      {"ui/shine", {120, 120}},
      {"ui/toggle_on", {110, 56}},
      {"ui/toggle_off", {110, 56}},
      {"ui/dropdown", {260, 200}},
      {"ui/roulette_wheel", {280, 280}},
      {"ui/roulette_arrow", {70, 100}},
      {"ui/tooltip", {240, 110}},
      {"ui/card", {180, 220}},
      {"ui/check", {80, 80}},
      {"world/sky", {360, 240}},
      {"world/street", {720, 110}},
      {"world/ground", {720, 80}},
      {"world/roof", {720, 180}},
      {"world/house_wall", {200, 260}},
      {"world/floor_line", {720, 30}},
      {"world/sign", {260, 80}},
      {"world/plus_button", {90, 90}},
      {"floor/lock", {720, 260}},
      {"floor/shadow", {160, 50}},
      {"prop/solarium_lid", {150, 90}},
      {"prop/solarium_lamp", {150, 60}},
      {"prop/tea_cup", {60, 60}},
      {"prop/shower_water", {80, 140}},
      {"prop/bubbles", {100, 100}},
      {"prop/steam", {100, 140}},
      {"prop/desk", {160, 110}},
      {"prop/plant", {80, 120}},
      {"prop/queue_mat", {260, 60}},
      {"prop/exit_door", {110, 170}},
      {"prop/upgrade_arrow", {70, 80}},
  };
  for (const Row& row : kRows)
    if (id == row.id) return row.size;
  if (id.rfind("ui/button_", 0) == 0) return {240, 84};
  if (id.rfind("icon/", 0) == 0) return {88, 88};
  if (id.rfind("fx/", 0) == 0) return {64, 64};
  // The length test keeps size() - 3 from wrapping below zero on a short id. This rule has to stay
  // ahead of the "floor/" one, which would otherwise give a wall the 150x120 of a place.
  if (id.size() > 3 && id.compare(id.size() - 3, 3, "/bg") == 0) return {720, 260};
  if (id.rfind("floor/", 0) == 0) return {150, 120};
  return {100, 100};
}

// Copies painted pixels into a new surface that the caller owns. An empty picture becomes a 1x1
// transparent surface, because the size is raised to 1 while the copy loop still follows the real
// size. Returns null if SDL cannot make the surface.
SDL_Surface* ToSurface(const art::Pixels& px) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(px.width, 1), std::max(px.height, 1),
                                                  32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  // Copied row by row: the source rows are packed at width pixels, while the surface's pitch is
  // counted in bytes and may include padding.
  for (int y = 0; y < px.height; ++y)
    std::copy_n(px.argb.data() + static_cast<size_t>(y) * px.width, px.width,
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch));
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  return s;
}

// Pictures placed left to right in rows under section headings, drawn once all are placed.
class Sheet {
 public:
  // A heading has no picture, so Draw must test the flag before it reads the picture's size.
  struct Item {
    SDL_Surface* picture = nullptr;  // owned
    std::string label;
    int x = 0, y = 0;
    bool heading = false;
  };

  ~Sheet() {
    for (Item& item : items_) SDL_FreeSurface(item.picture);
  }

  // Starts a section. Except for the first heading, it leaves an extra gap on top of the one
  // NewRow adds after a filled row. The section's top is the heading's own y, so a cut-out part
  // includes its title; its bottom stays 0 until Finish.
  void Heading(const std::string& text) {
    NewRow();
    if (!items_.empty()) y_ += kGap;
    items_.push_back({nullptr, text, kGap, y_, true});
    y_ += 30;
    sections_.push_back({text, y_ - 30, 0});
  }
  // Moves down only if something was placed in the current row, since x_ then lies past the left
  // margin. Repeated calls therefore add no blank space.
  void NewRow() {
    if (x_ > kGap) y_ += rowHeight_ + kGap;
    x_ = kGap;
    rowHeight_ = 0;
  }
  // Takes ownership of the picture, which the destructor frees. A null picture is skipped, so one
  // failed surface costs its own entry and the layout carries on.
  void Place(SDL_Surface* picture, const std::string& label) {
    if (!picture) return;
    // Checked once, not in a loop: a picture wider than the sheet still lands at the start of a
    // fresh row.
    if (x_ + picture->w > kSheetWidth - kGap) NewRow();
    items_.push_back({picture, label, x_, y_, false});
    // Text is not measured here; 7 pixels a character is the estimate that keeps captions apart.
    // "world/plus_button" is 17 characters, so it takes 119 pixels although its picture is 90
    // wide, and the next picture starts 133 further right.
    x_ += std::max(picture->w, static_cast<int>(label.size()) * 7) + kGap;
    rowHeight_ = std::max(rowHeight_, picture->h + kLabel);
  }
  // Closes the last row, fixes where each section ends and returns the sheet's height with its
  // bottom margin. Call it after the last Place and before the canvas is made, which needs that
  // height.
  int Finish() {
    NewRow();
    for (auto& s : sections_) s.bottom = y_;
    // Each section but the last ends where the next begins. Writing i + 1 < size() keeps the
    // unsigned arithmetic from wrapping when there are no sections.
    for (size_t i = 0; i + 1 < sections_.size(); ++i) sections_[i].bottom = sections_[i + 1].top;
    return y_ + kGap;
  }

  void Draw(SDL_Surface* sheet, TTF_Font* font, TTF_Font* bold) const {
    // A quiet flat ground: light and dark art both read on it, and the file stays small.
    SDL_FillRect(sheet, nullptr, 0xFFC6BFB5);
    for (const Item& item : items_) {
      if (item.heading) {
        Text(sheet, bold, item.label, item.x, item.y + 4, {60, 40, 30, 255});
        continue;
      }
      SDL_Rect at{item.x, item.y, item.picture->w, item.picture->h};
      SDL_BlitSurface(item.picture, nullptr, sheet, &at);
      Text(sheet, font, item.label, item.x, item.y + item.picture->h + 1, {50, 36, 28, 255});
    }
  }

  // Vertical band of the sheet; bottom is exclusive, so bottom - top is its height.
  struct Section {
    std::string name;
    int top, bottom;
  };
  const std::vector<Section>& sections() const { return sections_; }

 private:
  // Draws nothing without a font, which is how the sheet still comes out, unlabelled, when a font
  // file cannot be opened.
  static void Text(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y,
                   SDL_Color colour) {
    if (!font || text.empty()) return;
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!t) return;
    SDL_Rect at{x, y, t->w, t->h};
    SDL_BlitSurface(t, nullptr, sheet, &at);
    SDL_FreeSurface(t);
  }

  std::vector<Item> items_;
  std::vector<Section> sections_;
  int x_ = kGap, y_ = kGap, rowHeight_ = 0;
};

// Blends a painted picture onto dst and frees the temporary surface. Later calls cover earlier
// ones, so FloorMock's call order is its depth order.
void Over(SDL_Surface* dst, const art::Pixels& px, int x, int y) {
  SDL_Surface* s = ToSurface(px);
  if (!s) return;
  SDL_Rect at{x, y, s->w, s->h};
  SDL_BlitSurface(s, nullptr, dst, &at);
  SDL_FreeSurface(s);
}

SDL_Surface* Blank(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  return s;
}

std::string KindOf(int floor) { return std::string(art::FloorKindName(floor)); }
ClipFamily TreatmentOf(int floor) { return art::TreatmentFamily(floor); }

// One floor as the scene shows it: the wall, three places with a visitor in each between the
// place and its front, the employee at the desk, the queue on its mat and the exit.
SDL_Surface* FloorMock(int k) {
  const int w = 720, h = 260;
  SDL_Surface* s = Blank(w, h);
  std::string kind = KindOf(k);
  Over(s, art::PaintSprite("floor/" + kind + "/bg", w, h), 0, 0);
  Over(s, art::PaintSprite("prop/queue_mat", 170, 34), 22, 214);
  Over(s, art::PaintSprite("prop/exit_door", 80, 124), 632, 40);
  art::Figure employee{art::Figure::Kind::Employee, k, ClipFamily::Stay, 0.2f, k};
  // The employee goes down before the desk: the figure spans y 70 to 182 and the desk starts at
  // 122, so the desk hides the lower 60 pixels.
  Over(s, art::PaintFigure(employee, 56, 112), 40, 70);
  Over(s, art::PaintSprite("prop/desk", 110, 74), 14, 122);
  ClipFamily family = TreatmentOf(k);
  bool lying = family == ClipFamily::Sleep;
  for (int i = 0; i < 3; ++i) {
    // Places start at x 190, 340 and 490. Each is 140 wide, which leaves 10 between them and ends
    // the last at 630, just short of the exit door at 632.
    int px = 190 + i * 150, py = 44;
    Over(s, art::PaintSprite("floor/" + kind + "/place", 140, 112), px, py);
    art::Figure visitor{art::Figure::Kind::Visitor, 3 + i * 5, family, 0.3f * i, k};
    // The middle place shows a star instead, so the visitors seen are skins 3 and 13.
    if (i == 1) visitor = {art::Figure::Kind::Star, 2, family, 0.5f, k};
    // Where the figure goes follows the place's layout: water surface at 45 % of the place box,
    // seats at 76 %, beds at 60 %, standing places with feet at 90 %.
    if (lying) {
      // A lying figure uses a wide box whose bottom edge is 70 below the place's top: y = 44 + 70
      // - 64 = 50.
      Over(s, art::PaintFigure(visitor, 128, 64), px + 6, py + 70 - 64);
    } else if (family == ClipFamily::Swim || family == ClipFamily::MudBath) {
      // 0.72 * 112 is cut to 80, so the box starts at y = 44 + 80 - 112 = 12, which is 32 pixels
      // above the place.
      Over(s, art::PaintFigure(visitor, 56, 112), px + 42,
           py + static_cast<int>(0.72f * 112) - 112);
    } else if (family == ClipFamily::Yoga || family == ClipFamily::Shower) {
      // 101 is 90 % of the 112-pixel place, rounded; the box's bottom edge sits there.
      Over(s, art::PaintFigure(visitor, 56, 112), px + 42, py + 101 - 112);
    } else {
      Over(s, art::PaintFigure(visitor, 56, 112), px + 30, py);
    }
    // Painted after the visitor so that the front of the place covers the figure.
    Over(s, art::PaintSprite("floor/" + kind + "/place_top", 140, 112), px, py);
  }
  for (int q = 0; q < 3; ++q) {
    art::Figure visitor{art::Figure::Kind::Visitor, 10 + q, ClipFamily::Stay, 0.25f * q, k};
    // The three boxes span x 30 to 184 and end at y 242, inside the mat's 22 to 192 and 214 to
    // 248.
    Over(s, art::PaintFigure(visitor, 50, 100), 30 + q * 52, 142);
  }
  art::Figure walker{art::Figure::Kind::Visitor, 7, ClipFamily::WalkHappy, 0.3f, k};
  Over(s, art::PaintFigure(walker, 50, 100), 560, 150);
  return s;
}

}  // namespace

// Returns 0 on success, 1 when a picture cannot be made or saved, and 2 for a malformed size.
// --figure finishes inside the argument loop, so arguments after it are not read; --one waits
// until the loop ends. Both return before fonts are opened. Otherwise the whole sheet is laid out,
// measured, drawn and saved, in that order.
int main(int argc, char** argv) {
  // The macro must be a string literal, as it is joined to the text after it. lexically_normal
  // folds the "/../" away without consulting the disk.
  std::string out = std::filesystem::path(THERMAE_ASSETS_DIR "/../docs/art/contact-sheet.png")
                        .lexically_normal()
                        .string();
  std::string partsDir;
  std::vector<std::string> closeUps;  // id, size, path
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--parts" && i + 1 < argc) {
      partsDir = argv[++i];
    } else if (arg == "--figure" && i + 7 < argc) {
      // --figure visitor|star|employee SKIN FAMILY PHASE FLOOR WxH FILE.png
      std::string kindName = argv[i + 1], familyName = argv[i + 3];
      art::Figure figure;
      figure.kind = kindName == "star"       ? art::Figure::Kind::Star
                    : kindName == "employee" ? art::Figure::Kind::Employee
                                             : art::Figure::Kind::Visitor;
      figure.skin = std::atoi(argv[i + 2]);
      // Finds the family by comparing names over the values 0 to Idle. A name that matches none
      // leaves the figure's default family in place.
      for (int f = 0; f <= static_cast<int>(ClipFamily::Idle); ++f)
        if (art::FamilyName(static_cast<ClipFamily>(f)) == familyName)
          figure.family = static_cast<ClipFamily>(f);
      figure.phase = static_cast<float>(std::atof(argv[i + 4]));
      figure.floor = std::atoi(argv[i + 5]);
      int w = 0, h = 0;
      if (std::sscanf(argv[i + 6], "%dx%d", &w, &h) != 2) return 2;
      SDL_Surface* s = ToSurface(art::PaintFigure(figure, w, h));
      // IMG_SavePNG returns 0 on success; a null surface skips the call and gives 1.
      int rc = s && IMG_SavePNG(s, argv[i + 7]) == 0 ? 0 : 1;
      SDL_FreeSurface(s);
      return rc;
    } else if (arg == "--one" && i + 3 < argc) {
      closeUps = {argv[i + 1], argv[i + 2], argv[i + 3]};
      i += 3;
    } else {
      out = arg;
    }
  }
  if (!closeUps.empty()) {
    // One sprite at one size, for a close look: --one ID WxH FILE.png
    int w = 0, h = 0;
    if (std::sscanf(closeUps[1].c_str(), "%dx%d", &w, &h) != 2) {
      std::fprintf(stderr, "art_sheet: size must read WxH, not '%s'\n", closeUps[1].c_str());
      return 2;
    }
    SDL_Surface* s = ToSurface(art::PaintSprite(closeUps[0], w, h));
    int rc = s && IMG_SavePNG(s, closeUps[2].c_str()) == 0 ? 0 : 1;
    SDL_FreeSurface(s);
    return rc;
  }
  // Not fatal: without the library TTF_OpenFont returns null, and Sheet leaves the text out.
  if (TTF_Init() != 0)
    std::fprintf(stderr, "art_sheet: no fonts (%s); labels left out\n", TTF_GetError());
  TTF_Font* font = TTF_OpenFont(kFont, 12);
  TTF_Font* bold = TTF_OpenFont(kBoldFont, 18);

  Sheet sheet;
  std::string section;
  for (const std::string& id : art::SpriteIds()) {
    std::string group = id.substr(0, id.find('/'));
    // The search starts at 6, just past "floor/". "floor/lock" has no further slash and stays
    // here, while "floor/hot_tubs/bg" has one and is left to the floor loop.
    if (group == "floor" && id.find('/', 6) != std::string::npos) continue;  // floors below
    // A heading is made whenever the group changes, so ids of one group must be adjacent in
    // SpriteIds to share a single section.
    if (group != section) {
      section = group;
      sheet.Heading(group == "ui"      ? "UI"
                    : group == "icon"  ? "Icons"
                    : group == "world" ? "World"
                    : group == "floor" ? "Floor overlays"
                    : group == "prop"  ? "Props"
                                       : "Effects");
    }
    Size size = SizeFor(id);
    sheet.Place(ToSurface(art::PaintSprite(id, size.w, size.h)), id);
  }
  sheet.Place(ToSurface(art::PaintSprite("no/such_sprite", 80, 80)), "(unknown id)");

  for (int k = 0; k < 12; ++k) {
    sheet.Heading(std::string("Floor ") + std::to_string(k) + ": " + KindOf(k));
    std::string kind = KindOf(k);
    sheet.Place(FloorMock(k), "floor/" + kind + " in the scene");
    for (const char* part : {"/bg", "/place", "/place_top"}) {
      std::string id = "floor/" + kind + part;
      // The wall is shown at half scale, since the mock beside it already has it at 720x260. That
      // lets the mock and its three parts fit one row.
      Size size = std::string(part) == "/bg" ? Size{360, 130} : Size{150, 120};
      sheet.Place(ToSurface(art::PaintSprite(id, size.w, size.h)), id);
    }
  }

  sheet.Heading("Visitors 0-19, stars 0-7, employees 0-11 (floor = skin)");
  for (int skin = 0; skin < 20; ++skin)
    sheet.Place(ToSurface(art::PaintFigure(
                    {art::Figure::Kind::Visitor, skin, ClipFamily::Idle, 0, 0}, 64, 128)),
                "v" + std::to_string(skin));
  // Only 19 figures of width 64 fit a row, so the twentieth visitor wraps. This break keeps the
  // stars from continuing beside it.
  sheet.NewRow();
  for (int skin = 0; skin < 8; ++skin)
    sheet.Place(ToSurface(art::PaintFigure({art::Figure::Kind::Star, skin, ClipFamily::Idle, 0, 0},
                                           64, 128)),
                "s" + std::to_string(skin));
  for (int skin = 0; skin < 12; ++skin)
    sheet.Place(ToSurface(art::PaintFigure(
                    {art::Figure::Kind::Employee, skin, ClipFamily::Stay, 0, skin}, 64, 128)),
                "e" + std::to_string(skin));

  // A family is paired with a floor because the pose can depend on both: GetInFast2 is listed for
  // floor 1 and again for floor 6, where it needs the lying box.
  struct FamilyRow {
    ClipFamily family;
    int floor;
  };
  const FamilyRow families[] = {
      {ClipFamily::Stay, 0},      {ClipFamily::Walk, 0},        {ClipFamily::WalkHappy, 0},
      {ClipFamily::Idle, 0},      {ClipFamily::Swim, 0},        {ClipFamily::MudBath, 2},
      {ClipFamily::Sit, 1},       {ClipFamily::SitMask, 5},     {ClipFamily::Sleep, 6},
      {ClipFamily::Yoga, 7},      {ClipFamily::Shower, 9},      {ClipFamily::GetIn, 0},
      {ClipFamily::GetInFast, 2}, {ClipFamily::GetInFast2, 1},  {ClipFamily::GetInFast2, 6},
      {ClipFamily::GetOut, 0},    {ClipFamily::GetOutFast, 11}, {ClipFamily::GetOutFast2, 3},
      {ClipFamily::Greet, 0},     {ClipFamily::Tap, 0},         {ClipFamily::Bubble, 0},
  };
  sheet.Heading(
      "Poses by clip family at phases 0, 0.2, 0.4, 0.6, 0.8, 1 (visitor, star, employee)");
  for (const FamilyRow& row : families) {
    // Lying poses get a 128x64 box: Sleep on whichever floor, GetInFast2 on floor 6 only.
    bool wide = row.family == ClipFamily::Sleep ||
                (row.floor == 6 && (row.family == ClipFamily::GetInFast2));
    Size box = wide                                                                ? Size{128, 64}
               : row.family == ClipFamily::Tap || row.family == ClipFamily::Bubble ? Size{80, 80}
                                                                                   : Size{64, 128};
    std::string name(art::FamilyName(row.family));
    for (int k = 0; k < 6; ++k) {
      // Six pictures a family: k 0 to 3 are visitors at phases 0 to 0.6, k 4 a star at 0.8 and k 5
      // an employee at 1.
      float phase = 0.2f * static_cast<float>(k);
      art::Figure::Kind kind = k < 4    ? art::Figure::Kind::Visitor
                               : k == 4 ? art::Figure::Kind::Star
                                        : art::Figure::Kind::Employee;
      art::Figure figure{kind, 2 + k * 3, row.family, phase, row.floor};
      // Only the first of the six carries a caption, which names the family and its floor.
      std::string label = k == 0 ? name + " f" + std::to_string(row.floor) : "";
      sheet.Place(ToSurface(art::PaintFigure(figure, box.w, box.h)), label);
    }
  }

  int height = sheet.Finish();
  SDL_Surface* canvas =
      SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) {
    std::fprintf(stderr, "art_sheet: cannot make a %dx%d sheet: %s\n", kSheetWidth, height,
                 SDL_GetError());
    return 1;
  }
  sheet.Draw(canvas, font, bold);
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  int rc = 0;
  if (IMG_SavePNG(canvas, out.c_str()) != 0) {
    std::fprintf(stderr, "art_sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
    rc = 1;
  } else {
    std::printf("wrote %s (%dx%d)\n", out.c_str(), kSheetWidth, height);
  }
  // Parts are cut from the finished canvas, so they match the sheet exactly. They are attempted
  // even if saving the sheet failed, and their own results do not change rc.
  if (!partsDir.empty()) {
    std::filesystem::create_directories(partsDir);
    int n = 0;
    for (const Sheet::Section& s : sheet.sections()) {
      SDL_Rect from{0, s.top, kSheetWidth, s.bottom - s.top};
      SDL_Surface* part =
          SDL_CreateRGBSurfaceWithFormat(0, from.w, from.h, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_BlitSurface(canvas, &from, part, nullptr);
      // The leading zero makes 09.png sort before 10.png.
      std::string path = partsDir + "/" + (n < 10 ? "0" : "") + std::to_string(n) + ".png";
      IMG_SavePNG(part, path.c_str());
      SDL_FreeSurface(part);
      ++n;
    }
  }
  SDL_FreeSurface(canvas);
  // Fonts must be closed before TTF_Quit shuts down the library they belong to.
  if (font) TTF_CloseFont(font);
  if (bold) TTF_CloseFont(bold);
  TTF_Quit();
  return rc;
}
