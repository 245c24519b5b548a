/*
 * Lays out nested UI rectangles and checks them in canvas units, with the origin at the bottom
 * left. Each step builds on the ones before, so changing an early size or position shifts later
 * expected numbers.
 */
#include <gtest/gtest.h>

#include "engine/RectTransform.h"
#include "engine/Scene.h"

using namespace engine;

TEST(RectTransformTest, AnchorsOffsetsPivotAndScale) {
  Scene scene;
  auto& canvas = scene.CreateUIObject("Canvas");
  RectTransform& root = *canvas.rectTransform();
  root.SetSizeDelta({720, 1280});
  root.SetAnchoredPosition({0, 0});

  auto& bar = scene.CreateUIObject("Bar", &canvas);
  RectTransform& b = *bar.rectTransform();
  b.SetAnchorMin({0, 1});
  b.SetAnchorMax({1, 1});
  b.SetPivot({0.5f, 1});
  b.SetSizeDelta({-20, 100});  // full width less 10 on each side, 100 tall
  b.SetAnchoredPosition({0, -10});
  // The top edge is 1280 - 10 = 1270, so y is 1270 - 100 = 1170.
  EXPECT_EQ(b.CanvasRect(), (Rect{10, 1170, 700, 100}));
  EXPECT_EQ(b.offsetMin(), (Vector2{10, -110}));
  EXPECT_EQ(b.offsetMax(), (Vector2{-10, -10}));

  auto& button = scene.CreateUIObject("Button", &bar);
  RectTransform& k = *button.rectTransform();
  k.Place({1, 0.5f}, {80, 40}, {-50, 0});
  EXPECT_EQ(k.CanvasRect(), (Rect{620, 1200, 80, 40}));
  bar.transform().SetLocalScale({0.5f, 0.5f, 1});  // about the bar's pivot (top centre)
  EXPECT_EQ(b.CanvasRect(), (Rect{185, 1220, 350, 50}));
  // The anchor is now at x 535 and the offset halves to -25, so the centre is 510 and the left
  // edge 510 - 20 = 490.
  EXPECT_EQ(k.CanvasRect(), (Rect{490, 1235, 40, 20}));
  EXPECT_TRUE(k.ContainsCanvasPoint({500, 1240}));

  auto& fill = scene.CreateUIObject("Fill", &button);
  fill.rectTransform()->Stretch(2, 2, 2, 2);
  // This size is local and ignores the bar's scale: 80 - 4 by 40 - 4.
  EXPECT_EQ(fill.rectTransform()->size(), (Vector2{76, 36}));
  fill.rectTransform()->SetSize({10, 10});
  EXPECT_EQ(fill.rectTransform()->size(), (Vector2{10, 10}));
}
