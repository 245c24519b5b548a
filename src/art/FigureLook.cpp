/*
 * Turns a figure's kind, skin index and floor into a Look by table lookup. LookFor picks a row
 * from the table for the kind, and the row's numbers index the colour arrays. Nothing is random or
 * stored, so equal input gives an equal look.
 */
#include "art/FigureLook.h"

#include "art/Palette.h"

// The rows of looks: twenty visitors, eight star visitors and twelve employees.
namespace art::figure {
namespace {

using namespace palette;

constexpr Rgba kSkins[] = {Hex(0xFAD9BC), Hex(0xF0C09A), Hex(0xDDA57B),
                           Hex(0xC3885C), Hex(0xA26A45), Hex(0x845236)};
constexpr Rgba kHairs[] = {Hex(0x4F3528), Hex(0x7E4B2A), Hex(0xEBC472), Hex(0xCC6530),
                           Hex(0xC2BCB4), Hex(0x93402C), Hex(0x3E3340)};
constexpr Rgba kTowels[] = {Hex(0xFFFBF2), Hex(0x3DBDB4), Hex(0xF79BBE), Hex(0x7CC3F5),
                            Hex(0x8FDDB0), Hex(0xBBA2EE), Hex(0xFFD75E), Hex(0xFF8F72)};
constexpr Rgba kStarTowels[] = {Hex(0x9561D8), Hex(0xFFC83A), Hex(0xE8484F), Hex(0xFFFFFF),
                                Hex(0xFF5FA8), Hex(0x168A8A), Hex(0x3F6FDB), Hex(0x2FB36A)};

// The int fields are unchecked indices: skin must stay within 0..5, hair within 0..6 and towel
// within 0..7. The towel column reads kTowels for visitors and kStarTowels for stars.
struct LookRow {
  int skin;
  int hair;
  Hair style;
  int towel;
  Wrap wrap;
};

constexpr LookRow kVisitorRows[20] = {
    {0, 1, Hair::Short, 1, Wrap::Waist},    {2, 2, Hair::Long, 2, Wrap::Chest},
    {4, 0, Hair::Curly, 0, Wrap::Waist},    {1, 3, Hair::Bun, 3, Wrap::Chest},
    {3, 0, Hair::Spiky, 7, Wrap::Waist},    {5, 6, Hair::Ponytail, 6, Wrap::Chest},
    {2, 4, Hair::Bald, 4, Wrap::Waist},     {1, 5, Hair::Long, 5, Wrap::Chest},
    {2, 0, Hair::Short, 7, Wrap::Waist},    {4, 1, Hair::Bun, 1, Wrap::Chest},
    {3, 2, Hair::Curly, 2, Wrap::Chest},    {5, 0, Hair::Short, 3, Wrap::Waist},
    {0, 2, Hair::Ponytail, 4, Wrap::Chest}, {1, 4, Hair::Bald, 0, Wrap::Waist},
    {3, 5, Hair::Spiky, 6, Wrap::Waist},    {2, 3, Hair::Long, 1, Wrap::Chest},
    {4, 6, Hair::Ponytail, 5, Wrap::Chest}, {0, 0, Hair::Curly, 7, Wrap::Waist},
    {5, 4, Hair::Short, 2, Wrap::Waist},    {1, 1, Hair::Bun, 3, Wrap::Chest},
};
constexpr LookRow kStarRows[8] = {
    {1, 2, Hair::Long, 0, Wrap::Chest},     {4, 0, Hair::Spiky, 1, Wrap::Waist},
    {0, 5, Hair::Ponytail, 2, Wrap::Chest}, {3, 6, Hair::Short, 3, Wrap::Waist},
    {2, 3, Hair::Curly, 4, Wrap::Chest},    {5, 0, Hair::Bun, 5, Wrap::Chest},
    {1, 4, Hair::Short, 6, Wrap::Waist},    {3, 2, Hair::Long, 7, Wrap::Chest},
};
// The towel column goes unread here, since an employee's cloth comes from the floor's accent
// colour.
constexpr LookRow kEmployeeRows[12] = {
    {1, 0, Hair::Short, 0, Wrap::Chest},    {3, 1, Hair::Bun, 0, Wrap::Chest},
    {0, 3, Hair::Ponytail, 0, Wrap::Chest}, {4, 0, Hair::Short, 0, Wrap::Chest},
    {2, 2, Hair::Long, 0, Wrap::Chest},     {5, 6, Hair::Curly, 0, Wrap::Chest},
    {0, 1, Hair::Spiky, 0, Wrap::Chest},    {2, 5, Hair::Bun, 0, Wrap::Chest},
    {3, 4, Hair::Short, 0, Wrap::Chest},    {1, 2, Hair::Ponytail, 0, Wrap::Chest},
    {4, 3, Hair::Spiky, 0, Wrap::Chest},    {5, 1, Hair::Long, 0, Wrap::Chest},
};

// In C++ a negative index leaves a negative remainder, so count is added before the second modulo:
// -1 of 20 becomes 19, and 27 becomes 7. The count must be above zero.
int Wrapped(int index, int count) { return (index % count + count) % count; }

}  // namespace

Look LookFor(const Figure& f) {
  Look look;
  // Visitors are the starting case, so a kind that is neither star nor employee keeps this row.
  // The counts 20, 8 and 12 repeat the table sizes and must change with them, or rows go unused or
  // reads run past the end.
  const LookRow* row = &kVisitorRows[Wrapped(f.skin, 20)];
  look.cloth = kTowels[row->towel];
  if (f.kind == Figure::Kind::Star) {
    row = &kStarRows[Wrapped(f.skin, 8)];
    look.cloth = kStarTowels[row->towel];
    look.star = true;
  } else if (f.kind == Figure::Kind::Employee) {
    row = &kEmployeeRows[Wrapped(f.skin, 12)];
    look.cloth = FloorAccent(f.floor);
    look.uniform = true;
  }
  look.skin = kSkins[row->skin];
  look.hair = kHairs[row->hair];
  look.style = row->style;
  look.wrap = row->wrap;
  return look;
}

}  // namespace art::figure
