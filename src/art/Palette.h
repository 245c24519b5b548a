#pragma once

#include "art/Rgba.h"

// The one palette of the game's pictures: a warm, clean spa of cream and sand walls, teal water and
// wood, with soft warm shadows and no pure black. Every sprite and figure takes its colours from
// here, so a change of tone is made once.
namespace art::palette {

// Walls, panels and paper.
inline constexpr Rgba kCream = Hex(0xFFF4DE);
inline constexpr Rgba kCreamLight = Hex(0xFFFAF0);
inline constexpr Rgba kSand = Hex(0xF3DDB5);
inline constexpr Rgba kSandDark = Hex(0xE2C08F);
inline constexpr Rgba kStone = Hex(0xD8CFC2);

// Water and the UI's title colour.
inline constexpr Rgba kTeal = Hex(0x2EB5AC);
inline constexpr Rgba kTealLight = Hex(0x7FDCD2);
inline constexpr Rgba kTealDeep = Hex(0x1B8E8C);
inline constexpr Rgba kWater = Hex(0x49C6D3);
inline constexpr Rgba kWaterLight = Hex(0xA4ECEE);
inline constexpr Rgba kWaterDeep = Hex(0x2497B5);

// Wood.
inline constexpr Rgba kWood = Hex(0xCB8D57);
inline constexpr Rgba kWoodLight = Hex(0xE3B27C);
inline constexpr Rgba kWoodDark = Hex(0x9E6439);
inline constexpr Rgba kCedar = Hex(0xB86A43);

// Money, rewards, buttons.
inline constexpr Rgba kGold = Hex(0xFFC83A);
inline constexpr Rgba kGoldLight = Hex(0xFFE895);
inline constexpr Rgba kGoldDeep = Hex(0xE8A019);
inline constexpr Rgba kGreen = Hex(0x62C54A);
inline constexpr Rgba kGreenLight = Hex(0x9BE27A);
inline constexpr Rgba kOrange = Hex(0xFF9B2F);
inline constexpr Rgba kOrangeLight = Hex(0xFFC46E);
inline constexpr Rgba kBlue = Hex(0x4BA6EE);
inline constexpr Rgba kBlueLight = Hex(0x8FCBFA);
inline constexpr Rgba kRed = Hex(0xF0594F);
inline constexpr Rgba kRedLight = Hex(0xFF8F7F);
inline constexpr Rgba kPurple = Hex(0xA27BE0);
inline constexpr Rgba kPink = Hex(0xF28DB2);
inline constexpr Rgba kGrey = Hex(0xB9B1A6);
inline constexpr Rgba kGreyLight = Hex(0xD9D3CA);

// Details, text-dark marks and shadows: a deep warm brown in place of black.
inline constexpr Rgba kInk = Hex(0x4A3327);
inline constexpr Rgba kInkSoft = Hex(0x7A5A45);
inline constexpr Rgba kShadow = Hex(0x3E2A1C, 0.28f);
inline constexpr Rgba kWhite = Hex(0xFFFFFF);
inline constexpr Rgba kMud = Hex(0x7D9A3C);
inline constexpr Rgba kMudLight = Hex(0xA5BF5A);
inline constexpr Rgba kSteam = Hex(0xFFFFFF, 0.55f);

// Corner radius and outline width of the UI, in pixels, whatever the box size.
inline constexpr float kOutline = 2.0f;
inline constexpr float kPanelRadius = 22.0f;
inline constexpr float kButtonRadius = 18.0f;

// The colours of one floor kind: its accent and the tones of its wall.
struct FloorLook {
  Rgba accent;
  Rgba wall;      // upper wall
  Rgba wainscot;  // lower wall band
  Rgba floor;     // the floor boards or tiles
};

// Floor kinds in floor order: hot tubs, sauna, mud baths, massage, phyto barrel, spa room,
// solarium, yoga, rest room, shower, bathhouse, pool.
inline constexpr int kFloorKinds = 12;
inline constexpr Rgba kFloorAccents[kFloorKinds] = {
    Hex(0x35B3D4),  // hot tubs: spring blue
    Hex(0xE0843A),  // sauna: ember orange
    Hex(0x7FA63A),  // mud baths: mud green
    Hex(0xB28AD9),  // massage: lavender
    Hex(0x58B06A),  // phyto barrel: herb green
    Hex(0xF08AAE),  // spa room: rose
    Hex(0xFFAE2A),  // solarium: sun yellow
    Hex(0x8F7BE3),  // yoga: violet
    Hex(0x6CC2A0),  // rest room: sage
    Hex(0x4AA4E6),  // shower: aqua blue
    Hex(0xC8603C),  // bathhouse: cedar red
    Hex(0x2E8BD6),  // pool: deep blue
};

constexpr Rgba FloorAccent(int kind) {
  return kFloorAccents[(kind % kFloorKinds + kFloorKinds) % kFloorKinds];
}

constexpr FloorLook LookOf(int kind) {
  Rgba accent = FloorAccent(kind);
  return {accent, Mix(kCream, accent, 0.10f), Mix(kSand, accent, 0.28f),
          Mix(kWoodLight, accent, 0.12f)};
}

}  // namespace art::palette
