// The builders' element lookups: what they find, and the one log line for each missing element.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scene/ElementLookup.h"

namespace {

using engine::GameObject;

struct Counter : engine::Component {};

TEST(ElementLookupTest, FindsUnderTheMainCanvasAndLogsEachMissingElementOnce) {
  engine::Scene scene;
  scene.CreateObject("Panel");  // a root of the same name outside the canvas is not a panel
  GameObject& canvas = scene.CreateUIObject("MainCanvas");
  GameObject& panel = scene.CreateUIObject("Panel", &canvas);
  GameObject& body = scene.CreateUIObject("Body", &panel);
  GameObject& label = scene.CreateUIObject("Label", &body);
  label.AddComponent<engine::Text>();
  label.SetActive(false);  // hidden elements are wired too

  engine::LogCapture log;
  EXPECT_EQ(scene::Panel(scene, "Panel"), &panel);
  EXPECT_EQ(scene::Object(&panel, "Label"), &label);
  EXPECT_EQ(scene::Element<engine::Text>(&panel, "Label"), label.GetComponent<engine::Text>());
  EXPECT_FALSE(log.ContainsSubstring("Cant init"));

  EXPECT_EQ(scene::Panel(scene, "Gone"), nullptr);
  EXPECT_EQ(scene::Object(nullptr, "Inside"), nullptr);                 // below a missing panel
  EXPECT_EQ(scene::Element<engine::Button>(&panel, "Label"), nullptr);  // no such component
  EXPECT_EQ(scene::Element<engine::Text>(&panel, "Title", "titleText"), nullptr);
  EXPECT_EQ(log.Count("Cant init Gone"), 1u);
  EXPECT_EQ(log.Count("Cant init Inside"), 1u);
  EXPECT_EQ(log.Count("Cant init Label"), 1u);
  EXPECT_EQ(log.Count("Cant init titleText"), 1u);  // the field's name where one is given
}

TEST(ElementLookupTest, AClickReachesItsComponentOnlyWhileItLives) {
  engine::Scene scene;
  GameObject& o = scene.CreateUIObject("Button");
  auto& button = o.AddComponent<engine::Button>();
  auto& counter = scene.CreateObject("Counter").AddComponent<Counter>();
  int clicks = 0;
  scene::OnClick(&button, counter, [&clicks](Counter&) { ++clicks; });
  scene::OnClick(nullptr, counter, [&clicks](Counter&) { clicks += 100; });  // a missing button
  button.onClick.Invoke();
  EXPECT_EQ(clicks, 1);
  scene.Destroy(counter.gameObject());
  scene.Tick(0.016);
  button.onClick.Invoke();  // the counter is gone: nothing runs
  EXPECT_EQ(clicks, 1);
}

}  // namespace
