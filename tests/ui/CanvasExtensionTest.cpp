/*
 * Checks how a picture's rectangle is sized from its sprite or texture and the rectangle of its
 * parent. A Picture puts one child in a frame of a chosen size and hands the scene the size table
 * that gives "wide" its 2:1 shape. CanvasExtension is then called directly for the fitting modes,
 * while the two ToParentSize components are added for the covering mode. The components size the
 * picture as they are created, so the frame's size and the sprite or texture name have to be set
 * before them.
 */
#include <gtest/gtest.h>

#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "ui/CanvasExtension.h"
#include "ui/ImageToParentSize.h"
#include "ui/RawImageToParentSize.h"

namespace {

struct Picture {
  engine::Scene scene;
  engine::SpriteSizes sizes{{"wide", {200, 100}}};
  engine::GameObject& parent = scene.CreateUIObject("Frame");
  engine::GameObject& child = scene.CreateUIObject("Picture", &parent);

  explicit Picture(engine::Vector2 parentSize) {
    scene.Provide<engine::SpriteSizes>(&sizes);
    parent.rectTransform()->SetSizeDelta(parentSize);
  }
  engine::Image& Image() {
    auto& img = child.AddComponent<engine::Image>();
    img.sprite = "wide";
    return img;
  }
};

TEST(CanvasExtensionTest, FitsKeepTheAspectWithinThePadding) {
  struct Case {
    const char* what;
    engine::Vector2 parent;
    float rotation, padding;
    // SizeToParent is also called with a RawImage further down; this pointer type selects the form
    // that takes an engine::Image.
    engine::Vector2 (*fit)(engine::Image&, float);
    engine::Vector2 expected;
  };
  const Case cases[] = {
      {"full", {300, 300}, 0, 0, CanvasExtension::SizeToParent, {300, 150}},
      {"full, padded", {300, 300}, 0, 0.1f, CanvasExtension::SizeToParent, {270, 135}},
      {"height only", {300, 300}, 0, 0, CanvasExtension::SizeToParentHeight, {600, 300}},
      {"width only", {300, 300}, 0, 0, CanvasExtension::SizeToParentWidth, {300, 150}},
      {"turned 90", {300, 600}, 90, 0, CanvasExtension::SizeToParent, {600, 300}},
      {"turned -270", {300, 600}, -270, 0, CanvasExtension::SizeToParent, {600, 300}},
      {"turned 180", {300, 600}, 180, 0, CanvasExtension::SizeToParent, {300, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picture p(c.parent);
    engine::Image& img = p.Image();
    p.child.transform().SetLocalRotationZ(c.rotation);
    engine::Vector2 got = c.fit(img, c.padding);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3);
    EXPECT_NEAR(got.y, c.expected.y, 1e-3);
    EXPECT_NEAR(p.child.rectTransform()->size().x, c.expected.x, 1e-3);
  }
}

TEST(CanvasExtensionTest, CoverFillsTheParentOverflowingOneAxis) {
  Picture p({300, 300});
  p.Image();
  p.child.AddComponent<ImageToParentSize>();  // covers at its creation
  EXPECT_EQ(p.child.rectTransform()->size(), (engine::Vector2{600, 300}));

  Picture tall({300, 900});
  tall.Image();
  tall.child.AddComponent<ImageToParentSize>();
  // The larger scale wins: 900 high needs 1800 across at 2:1, while 300 across would leave the
  // picture only 150 high.
  EXPECT_EQ(tall.child.rectTransform()->size(), (engine::Vector2{1800, 900}));
}

TEST(CanvasExtensionTest, RawImagesUseTheirTextureAndLoneImagesStay) {
  Picture p({300, 300});
  auto& raw = p.child.AddComponent<engine::RawImage>();
  raw.texture = "wide";
  p.child.AddComponent<RawImageToParentSize>();
  EXPECT_EQ(p.child.rectTransform()->size(), (engine::Vector2{600, 300}));
  EXPECT_EQ(CanvasExtension::SizeToParent(raw, 0), (engine::Vector2{300, 150}));

  engine::Scene scene;  // no parent rectangle: unchanged
  engine::GameObject& lone = scene.CreateUIObject("Lone");
  lone.rectTransform()->SetSizeDelta({40, 20});
  auto& img = lone.AddComponent<engine::Image>();
  EXPECT_EQ(CanvasExtension::SizeToParent(img, 0), (engine::Vector2{40, 20}));

  Picture unknown({300, 300});  // a sprite of no known size keeps its rectangle's shape
  unknown.child.rectTransform()->SetSizeDelta({50, 100});
  auto& u = unknown.child.AddComponent<engine::Image>();
  u.sprite = "ui/panel";
  // The rectangle of 50 × 100 stands in for the sprite's shape, 1:2, so the height of 300 is the
  // limit and the width becomes 150.
  EXPECT_EQ(CanvasExtension::SizeToParent(u, 0), (engine::Vector2{150, 300}));
}

}  // namespace
