// The steps the game's components take on their wired elements, for present and missing ones.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/ElementState.h"

namespace {

using engine::GameObject;

// Counts the enable and disable calls, so a test can tell a real change of state from a repeated
// request.
struct Hooks : engine::Component {
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

TEST(ElementStateTest, ShowingReachesTheObjectOfAnyElementAndOnlyWhenItChanges) {
  engine::Scene scene;
  GameObject& parent = scene.CreateUIObject("Parent");
  GameObject& o = scene.CreateUIObject("Button", &parent);
  auto& button = o.AddComponent<engine::Button>();
  auto& hooks = o.AddComponent<Hooks>();
  engine::Ref<GameObject> object(&o);
  engine::Ref<engine::Button> component(&button);
  scene.Tick(0.016);
  // Taken as a baseline after the first frame, so the later check counts only what SetShown causes
  // and not the calls made when the component was added.
  int enables = hooks.enables;

  element::SetShown(component, false);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FALSE(element::Shown(object));
  element::SetShown(object, false);  // already hidden: nothing runs again
  EXPECT_EQ(hooks.disables, 1);
  element::SetShown(&o, true);
  EXPECT_TRUE(element::Shown(component));
  EXPECT_EQ(hooks.enables, enables + 1);
  EXPECT_EQ(element::ObjectOf(component), &o);

  parent.SetActive(false);
  EXPECT_TRUE(element::Shown(component));  // its own switch, whatever the parent shows

  engine::Ref<engine::Button> none;
  element::SetShown(none, true);  // a missing element: nothing happens
  // The cast gives the null pointer an element type, which a bare nullptr lacks.
  element::SetShown(static_cast<GameObject*>(nullptr), true);
  EXPECT_FALSE(element::Shown(none));
  EXPECT_EQ(element::ObjectOf(none), nullptr);
}

TEST(ElementStateTest, LabelsButtonsAndActionsOfPresentAndMissingElements) {
  engine::Scene scene;
  GameObject& o = scene.CreateUIObject("Button");
  auto& button = o.AddComponent<engine::Button>();
  auto& label = o.AddComponent<engine::Text>();
  engine::Ref<engine::Button> ref(&button);

  element::SetText(&label, "12 K");
  EXPECT_EQ(label.text, "12 K");
  element::SetInteractable(ref, false);
  EXPECT_FALSE(button.interactable);

  int first = 0, second = 0;
  // Both counters are captured by reference, so one Invoke shows which action is still bound: the
  // first stays at 0 and the second reaches 1.
  element::Bind(ref, [&first] { ++first; });
  element::Bind(&button, [&second] { ++second; });  // replaces the first action
  button.onClick.Invoke();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // After the destruction and a frame, `button` and `label` are dangling references. The calls
  // below go through `ref`, which reads as null once its target is gone, and through an empty
  // reference.
  scene.Destroy(o);
  scene.Tick(0.016);
  element::SetText(engine::Ref<engine::Text>(), "x");  // missing ones: nothing happens
  element::SetInteractable(ref, true);
  element::Bind(ref, [] {});
  EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
