// Every text of the scene, panels and floors alike, reads against what it is drawn on: at least
// 4.5:1 (WCAG AA) between its colour and the picture beneath its middle, or, for an outlined
// text, between its colour and its outline. The picture beneath is painted by the art kit at the
// size the layout gives it and averaged under the text.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "art/ArtKit.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "scene/GameWorld.h"

namespace {

constexpr double kAa = 4.5;

double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Luminance(engine::Color c) {
  return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

double Contrast(engine::Color a, engine::Color b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

engine::Color Over(engine::Color top, engine::Color below) {
  float a = top.a;
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
          top.b * a + below.b * (1 - a), 1};
}

// The average colour of `image` under the canvas rectangle `area` (its alpha the share it covers).
engine::Color Beneath(const engine::Image& image, engine::Rect area) {
  engine::Rect r = image.rectTransform()->CanvasRect();
  if (image.sprite.empty()) return image.color;
  int w = std::max(1, static_cast<int>(std::lround(r.width)));
  int h = std::max(1, static_cast<int>(std::lround(r.height)));
  static std::map<std::string, art::Pixels> painted;
  std::string key = image.sprite + "@" + std::to_string(w) + "x" + std::to_string(h);
  auto it = painted.find(key);
  if (it == painted.end()) it = painted.emplace(key, art::PaintSprite(image.sprite, w, h)).first;
  const art::Pixels& p = it->second;
  int x0 = std::clamp(static_cast<int>(area.x - r.x), 0, w - 1);
  int x1 = std::clamp(static_cast<int>(area.xMax() - r.x), x0 + 1, w);
  // Pixels run from the top; canvas units from the bottom.
  int y0 = std::clamp(static_cast<int>(r.yMax() - area.yMax()), 0, h - 1);
  int y1 = std::clamp(static_cast<int>(r.yMax() - area.y), y0 + 1, h);
  double sr = 0, sg = 0, sb = 0, sa = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) {
      uint32_t c = p.argb[static_cast<size_t>(y) * p.width + x];
      double a = ((c >> 24) & 255) / 255.0;
      sr += a * ((c >> 16) & 255) / 255.0;
      sg += a * ((c >> 8) & 255) / 255.0;
      sb += a * (c & 255) / 255.0;
      sa += a;
    }
  if (sa <= 0) return {0, 0, 0, 0};
  engine::Color tint = image.color;
  return {static_cast<float>(sr / sa) * tint.r, static_cast<float>(sg / sa) * tint.g,
          static_cast<float>(sb / sa) * tint.b, static_cast<float>(sa / n) * tint.a};
}

// The images drawn before `node` that hold `point`, nearest first: its earlier siblings (the
// later of them over the earlier), then its parent, then theirs, up to the canvas.
std::vector<const engine::Image*> Under(const engine::GameObject& node, engine::Vector2 point) {
  std::vector<const engine::Image*> out;
  for (const engine::GameObject* o = &node; o && o->parent(); o = o->parent()) {
    const auto& siblings = o->parent()->children();
    auto self = std::find(siblings.begin(), siblings.end(), o);
    for (auto it = std::make_reverse_iterator(self); it != siblings.rend(); ++it) {
      const engine::GameObject* s = *it;
      if (!s->activeSelf()) continue;
      auto* img = s->GetComponent<engine::Image>();
      if (img && img->enabled() && img->color.a > 0 &&
          img->rectTransform()->CanvasRect().Contains(point))
        out.push_back(img);
    }
    if (auto* img = o->parent()->GetComponent<engine::Image>();
        img && img->enabled() && img->color.a > 0)
      out.push_back(img);
  }
  return out;
}

// What the text's middle third is drawn on, composited from the nearest opaque picture up; none
// when nothing opaque lies beneath it (a label over the world).
std::optional<engine::Color> Background(const engine::Text& text) {
  engine::Rect r = text.rectTransform()->CanvasRect();
  engine::Rect middle{r.x + r.width / 3, r.y + r.height / 3, r.width / 3, r.height / 3};
  std::vector<engine::Color> layers;
  for (const engine::Image* img : Under(text.gameObject(), middle.center())) {
    engine::Color c = Beneath(*img, middle);
    if (!(c.a > 0.02f)) continue;
    layers.push_back(c);
    if (c.a > 0.98f) break;
  }
  if (layers.empty() || layers.back().a <= 0.98f) return std::nullopt;
  engine::Color c = layers.back();
  for (auto it = layers.rbegin() + 1; it != layers.rend(); ++it) c = Over(*it, c);
  return c;
}

std::string Path(const engine::GameObject& o) {
  return o.parent() ? Path(*o.parent()) + "/" + o.name() : o.name();
}

TEST(TextContrastTest, EveryTextReadsAgainstWhatItIsDrawnOn) {
  engine::LogCapture quiet;
  scene::GameWorld world;
  world.Run(0.2);
  // Closed panels are scaled to nothing: measure every panel as it looks open.
  for (engine::RectTransform* rt : world.scene().FindObjectsOfType<engine::RectTransform>(true))
    if (engine::Vector3 s = rt->localScale(); s.x == 0 || s.y == 0) rt->SetLocalScale({1, 1, 1});
  int checked = 0;
  std::ostringstream failures;
  for (const engine::Text* text : world.scene().FindObjectsOfType<engine::Text>(true)) {
    if (!text->rectTransform() || !(text->color.a > 0)) continue;
    std::optional<engine::Color> bg = Background(*text);
    if (!bg) continue;
    ++checked;
    double ratio = Contrast(text->color, *bg);
    if (text->outline.enabled) ratio = std::max(ratio, Contrast(text->color, text->outline.color));
    if (ratio < kAa) failures << Path(text->gameObject()) << ": " << ratio << ":1\n";
  }
  EXPECT_GT(checked, 100);
  EXPECT_EQ(failures.str(), "");
}

}  // namespace
