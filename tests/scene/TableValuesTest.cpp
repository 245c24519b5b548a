// The table values the builders share: a malformed entry reads as the caller's fallback.
#include <gtest/gtest.h>

#include "scene/TableValues.h"

namespace {

using nlohmann::json;

TEST(TableValuesTest, ColoursReadTheirChannelsOrTheFallback) {
  const engine::Color fallback(0.1f, 0.2f, 0.3f, 0.4f);
  struct Case {
    json in;
    engine::Color out;
  };
  const Case cases[] = {
      {"#FF8000", {1, 128 / 255.0f, 0, 1}},  // opaque without an alpha
      {"#00FF0080", {0, 1, 0, 128 / 255.0f}},
      {"#ff8000", {1, 128 / 255.0f, 0, 1}},  // either case
      {"FF8000", fallback},                  // no '#'
      {"#FF80", fallback},                   // neither six nor eight digits
      {"#GGGGGG", fallback},                 // no digits at all
      {json(0xFF8000), fallback},            // not a text
      {json(), fallback},
  };
  for (const Case& c : cases) {
    engine::Color got = scene::TableColor(c.in, fallback);
    EXPECT_FLOAT_EQ(got.r, c.out.r) << c.in.dump();
    EXPECT_FLOAT_EQ(got.g, c.out.g) << c.in.dump();
    EXPECT_FLOAT_EQ(got.b, c.out.b) << c.in.dump();
    EXPECT_FLOAT_EQ(got.a, c.out.a) << c.in.dump();
  }
}

TEST(TableValuesTest, PairsAreExactlyTwoNumbers) {
  const engine::Vector2 fallback{7, 8};
  struct Case {
    json in;
    engine::Vector2 out;
  };
  const Case cases[] = {
      {json::array({1.5, -2}), {1.5f, -2}},
      {json::array({1}), fallback},
      {json::array({1, 2, 3}), fallback},
      {json::array({1, "2"}), fallback},
      {json::object({{"x", 1}, {"y", 2}}), fallback},
      {json(), fallback},
  };
  for (const Case& c : cases) {
    engine::Vector2 got = scene::TablePair(c.in, fallback);
    EXPECT_FLOAT_EQ(got.x, c.out.x) << c.in.dump();
    EXPECT_FLOAT_EQ(got.y, c.out.y) << c.in.dump();
  }
}

}  // namespace
