/*
 * Checks the sprite painter through its public functions: the id list, the lookup and the painted
 * pixels. A hand-written catalogue is painted id by id and compared with the tile given for
 * unknown ids, so a sprite that is listed but has no picture of its own is caught. Further tests
 * cover box sizes at and beyond the limits, repeatability, and corners that keep their pixel size.
 * Pictures are compared by the share of differing pixels where small deviations are allowed, and
 * exactly where they are not.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "art/ArtKit.h"

namespace {

// The sprite ids the scene, the panels and the floors are built with. Written out here rather
// than read from the kit, so a sprite dropped from the kit fails the test.
std::vector<std::string> CatalogueIds() {
  std::vector<std::string> ids = {"ui/panel",
                                  "ui/panel_dark",
                                  "ui/title_band",
                                  "ui/top_bar",
                                  "ui/button_green",
                                  "ui/button_orange",
                                  "ui/button_blue",
                                  "ui/button_grey",
                                  "ui/button_red",
                                  "ui/button_round",
                                  "ui/close",
                                  "ui/bar_bg",
                                  "ui/bar_fill",
                                  "ui/bar_fill_gold",
                                  "ui/overlay",
                                  "ui/white",
                                  "ui/plate",
                                  "ui/timer_plate",
                                  "ui/badge",
                                  "ui/ribbon",
                                  "ui/rays",
                                  "ui/shine",
                                  "ui/toggle_on",
                                  "ui/toggle_off",
                                  "ui/dropdown",
                                  "ui/roulette_wheel",
                                  "ui/roulette_arrow",
                                  "ui/tooltip",
                                  "ui/card",
                                  "ui/check",
                                  "icon/coin",
                                  "icon/coins",
                                  "icon/star",
                                  "icon/clock",
                                  "icon/gift",
                                  "icon/roulette",
                                  "icon/boost",
                                  "icon/hand",
                                  "icon/lock",
                                  "icon/plus",
                                  "icon/arrow_up",
                                  "icon/settings",
                                  "icon/vibration",
                                  "icon/vibration_off",
                                  "icon/sound",
                                  "icon/sound_off",
                                  "icon/close",
                                  "icon/play",
                                  "icon/map",
                                  "icon/house",
                                  "icon/diamond",
                                  "icon/autotap",
                                  "icon/vip",
                                  "icon/calendar",
                                  "icon/level",
                                  "icon/tips",
                                  "icon/capacity",
                                  "icon/fee",
                                  "icon/person",
                                  "icon/spa",
                                  "icon/ad",
                                  "icon/free",
                                  "world/sky",
                                  "world/street",
                                  "world/ground",
                                  "world/roof",
                                  "world/house_wall",
                                  "world/floor_line",
                                  "world/sign",
                                  "world/plus_button",
                                  "floor/lock",
                                  "floor/shadow",
                                  "prop/solarium_lid",
                                  "prop/solarium_lamp",
                                  "prop/tea_cup",
                                  "prop/shower_water",
                                  "prop/bubbles",
                                  "prop/steam",
                                  "prop/desk",
                                  "prop/plant",
                                  "prop/queue_mat",
                                  "prop/exit_door",
                                  "prop/upgrade_arrow",
                                  "fx/bubble",
                                  "fx/sparkle",
                                  "fx/coin_pop",
                                  "fx/shine"};
  // Twelve kinds with three parts each add 36 ids, such as "floor/sauna/place_top". A new kind of
  // floor has to be added here by hand to be covered.
  for (const char* kind : {"hot_tubs", "sauna", "mud_baths", "massage", "phyto_barrel", "spa_room",
                           "solarium", "yoga", "rest_room", "shower", "bathhouse", "pool"})
    for (const char* part : {"/bg", "/place", "/place_top"})
      ids.push_back(std::string("floor/") + kind + part);
  return ids;
}

// Counts pixels whose alpha, the top byte, is above 16 of 255. Half-transparent art therefore
// counts as painted, while a barely visible haze does not.
int OpaqueCount(const art::Pixels& px) {
  return static_cast<int>(
      std::count_if(px.argb.begin(), px.argb.end(), [](uint32_t c) { return (c >> 24) > 16; }));
}

// Share of pixels whose channels differ by more than a rounding step.
double DifferentShare(const art::Pixels& a, const art::Pixels& b) {
  // Pictures of different or zero size count as wholly different, which also keeps the division
  // below away from zero. A caller expecting a difference must compare equal sizes, or the check
  // passes without looking at a pixel.
  if (a.argb.size() != b.argb.size() || a.argb.empty()) return 1;
  size_t differ = 0;
  for (size_t i = 0; i < a.argb.size(); ++i) {
    // Visits the four 8-bit channels from blue at shift 0 to alpha at shift 24.
    for (int shift = 0; shift < 32; shift += 8) {
      int ca = static_cast<int>((a.argb[i] >> shift) & 0xff);
      int cb = static_cast<int>((b.argb[i] >> shift) & 0xff);
      // A gap of 8 is still taken as equal and 9 is not: 100 against 108 passes, 100 against 109
      // differs.
      if (std::abs(ca - cb) > 8) {
        ++differ;
        // Leaves the channel loop at the first hit so that a pixel is counted once at most,
        // keeping the share within 0 to 1.
        break;
      }
    }
  }
  return static_cast<double>(differ) / static_cast<double>(a.argb.size());
}

TEST(ArtKit, EveryCatalogueIdPaintsItsOwnPicture) {
  const std::vector<std::string>& kit = art::SpriteIds();
  // The set drops repeated ids, so it comes out smaller than the list exactly when some id is
  // listed twice.
  std::set<std::string> unique(kit.begin(), kit.end());
  EXPECT_EQ(unique.size(), kit.size()) << "an id is listed twice";
  // A box of an in-between shape: every sprite must cope with boxes that are not its usual one.
  const int w = 120, h = 90;
  // Painted at the same size as the sprites below, because DifferentShare answers 1 for unequal
  // sizes and would hide a sprite that falls back to this tile.
  const art::Pixels unknown = art::PaintSprite("no/such_sprite", w, h);
  for (const std::string& id : CatalogueIds()) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(art::HasSprite(id));
    // Checked apart from HasSprite, so an id that can be looked up but is absent from the list
    // also fails.
    EXPECT_TRUE(unique.count(id));
    art::Pixels px = art::PaintSprite(id, w, h);
    // These three are assertions because the checks after them rely on the size; a mismatch ends
    // the test at once.
    ASSERT_EQ(px.width, w);
    ASSERT_EQ(px.height, h);
    ASSERT_EQ(px.argb.size(), static_cast<size_t>(w * h));
    // For 120 x 90 the bar is 10800 / 50 = 216 pixels, low enough for thin shapes.
    EXPECT_GT(OpaqueCount(px), w * h / 50) << "next to nothing painted";
    // At least 540 of the 10800 pixels have to differ from the fallback tile.
    EXPECT_GT(DifferentShare(px, unknown), 0.05) << "looks like the unknown-id tile";
  }
}

TEST(ArtKit, UnknownIdsGetTheNeutralTileAndAreListed) {
  EXPECT_FALSE(art::HasSprite("ui/nothing"));
  EXPECT_FALSE(art::HasSprite(""));
  // The two ids have different prefixes and yet must give identical pixels: the tile depends on
  // neither the name nor its group.
  art::Pixels a = art::PaintSprite("ui/nothing", 40, 30);
  art::Pixels b = art::PaintSprite("icon/also_nothing", 40, 30);
  // More than 600 of the 1200 pixels must be visible, so a missing sprite shows up on screen
  // instead of leaving a gap.
  EXPECT_GT(OpaqueCount(a), 40 * 30 / 2);
  EXPECT_EQ(a.argb, b.argb);
  // The result keeps the order of the input and leaves out the known ids.
  EXPECT_EQ(art::UnknownSprites({"ui/panel", "ui/nothing", "icon/coin", "x"}),
            (std::vector<std::string>{"ui/nothing", "x"}));
  EXPECT_TRUE(art::UnknownSprites(CatalogueIds()).empty());
}

TEST(ArtKit, DegenerateSizesAreSafe) {
  struct Case {
    int w, h;
    bool empty;
  };
  // Boxes that are too large are refused just like empty ones: 9000 x 10 and 5000 x 5000 give no
  // picture, while 4096 x 16 is still painted. One-pixel sides are valid and must give a full
  // buffer.
  const Case cases[] = {{0, 0, true},     {0, 10, true},      {10, 0, true},    {-5, 20, true},
                        {1, 1, false},    {1, 300, false},    {300, 1, false},  {2, 3, false},
                        {9000, 10, true}, {5000, 5000, true}, {4096, 16, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // One id each from the panels, floors and icons, plus an unknown one, since the fallback tile
    // has to obey the same size rules.
    for (const std::string& id : {std::string("ui/panel"), std::string("floor/pool/bg"),
                                  std::string("icon/free"), std::string("unknown")}) {
      art::Pixels px = art::PaintSprite(id, c.w, c.h);
      if (c.empty) {
        // Both sides are reported as 0 even if only one was bad: a request for 0 x 10 must not
        // come back with height 10.
        EXPECT_EQ(px.width, 0);
        EXPECT_EQ(px.height, 0);
        EXPECT_TRUE(px.argb.empty());
      } else {
        EXPECT_EQ(px.argb.size(), static_cast<size_t>(c.w) * static_cast<size_t>(c.h));
      }
    }
  }
  // Every sprite at the smallest sizes, where radii and outlines exceed the box.
  for (const std::string& id : art::SpriteIds())
    for (int side : {1, 2, 5}) {
      art::Pixels px = art::PaintSprite(id, side, side);
      EXPECT_EQ(px.argb.size(), static_cast<size_t>(side * side)) << id;
    }
}

TEST(ArtKit, PaintingIsDeterministic) {
  for (const std::string& id : {std::string("ui/button_orange"), std::string("world/street"),
                                std::string("floor/sauna/bg"), std::string("icon/roulette")}) {
    // An uneven size puts many edges between pixels, where rounding would show any difference
    // between two runs.
    art::Pixels a = art::PaintSprite(id, 173, 97);
    // Uses another id and another size, so that state left behind by this call would disturb the
    // second painting.
    art::PaintSprite("ui/rays", 64, 64);  // nothing carries over between calls
    art::Pixels b = art::PaintSprite(id, 173, 97);
    EXPECT_EQ(a.argb, b.argb) << id;
  }
}

// Rounded shapes keep their corner radius and outline in pixels whatever the box: the top-left
// corner of a small and a large green button is the same picture.
TEST(ArtKit, CornersDoNotScaleWithTheBox) {
  // Both sides are doubled, so a radius tied to the box would double as well and the two corners
  // would no longer match.
  art::Pixels small = art::PaintSprite("ui/button_green", 300, 80);
  art::Pixels large = art::PaintSprite("ui/button_green", 600, 160);
  const int corner = 14;
  int differ = 0;
  for (int y = 0; y < corner; ++y)
    for (int x = 0; x < corner; ++x) {
      // The row stride is the width of the picture being read, 300 here and 600 below; x and y
      // count from the top-left corner in both.
      uint32_t a = small.argb[static_cast<size_t>(y) * 300 + x];
      uint32_t b = large.argb[static_cast<size_t>(y) * 600 + x];
      // Compares alpha alone, which carries the outline of the shape; colours inside it are free
      // to differ with the height.
      if (std::abs(static_cast<int>(a >> 24) - static_cast<int>(b >> 24)) > 24) ++differ;
    }
  // 14 * 14 / 20 is 9 in integers, so at most 8 of the 196 corner pixels may differ.
  EXPECT_LT(differ, corner * corner / 20);
}

}  // namespace
