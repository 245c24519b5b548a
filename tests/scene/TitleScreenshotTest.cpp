// Renders the title bar with the software renderer and looks at the pixels where the money text
// and the settings button must be.
#include <gtest/gtest.h>

#include "backends/SoftwareRenderer.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "platform/MemoryStore.h"
#include "scene/GameWorld.h"

namespace {

struct Frame {
  art::Pixels pixels;
  engine::Rect money, settings;  // window pixels, y down
  std::string moneyText;
};

engine::Rect ToWindow(engine::Rect canvas) {
  return {canvas.x, 1280 - canvas.y - canvas.height, canvas.width, canvas.height};
}

Frame Render(const char* money) {
  engine::LogCapture quiet;
  auto store = platform::CreateMemoryStore();
  store->SetString("money", money);
  scene::GameWorld::Options options;
  options.services.store = store.get();
  scene::GameWorld world(options);
  world.Run(1.0);
  engine::DrawList list;
  list.Build(world.scene(), {720, 1280});
  std::string error;
  auto renderer = platform::CreateSoftwareRenderer(720, 1280, {}, &error);
  EXPECT_TRUE(renderer) << error;
  Frame f;
  if (!renderer) return f;
  renderer->Draw(list);
  f.pixels = renderer->ReadPixels();
  engine::GameObject* text = world.scene().Find("TitlePanel/Body/MoneyText");
  if (!text) text = world.scene().Find("MoneyText");
  engine::GameObject* button = world.scene().Find("SettingButton");
  EXPECT_TRUE(text && button);
  if (!text || !button) return f;
  f.money = ToWindow(text->rectTransform()->CanvasRect());
  f.settings = ToWindow(button->rectTransform()->CanvasRect());
  f.moneyText = text->GetComponent<engine::Text>()->text;
  return f;
}

// Pixels of the box whose colour passes `test`.
template <class Test>
int Count(const art::Pixels& p, engine::Rect box, Test test) {
  int n = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
      if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
      uint32_t c = p.argb[static_cast<size_t>(y) * p.width + x];
      n += test((c >> 16) & 255, (c >> 8) & 255, c & 255) ? 1 : 0;
    }
  return n;
}

bool Light(uint32_t r, uint32_t g, uint32_t b) { return r > 225 && g > 225 && b > 225; }

TEST(TitleScreenshotTest, TheMoneyTextAndTheSettingsButtonAreWhereTheyBelong) {
  Frame none = Render("0");
  Frame lots = Render("1234567");
  ASSERT_EQ(lots.pixels.width, 720);
  EXPECT_EQ(lots.moneyText, "1,235k");
  // The amount is drawn in light glyphs on the dark money plate: six characters light up far more
  // of its box than one.
  int few = Count(none.pixels, none.money, Light);
  int many = Count(lots.pixels, lots.money, Light);
  EXPECT_GT(few, 20);
  EXPECT_GT(many, 2 * few);
  // The settings button is a light round button on the teal bar: most of its box is light, and
  // the bar beside it is not.
  engine::Rect box = lots.settings;
  auto lightish = [](uint32_t r, uint32_t g, uint32_t b) { return r > 180 && g > 180 && b > 160; };
  int area = static_cast<int>(box.width * box.height);
  EXPECT_GT(Count(lots.pixels, box, lightish), area / 3);
  engine::Rect beside{box.x - box.width - 20, box.y, box.width, box.height};
  EXPECT_LT(Count(lots.pixels, beside, lightish), area / 10);
}

}  // namespace
