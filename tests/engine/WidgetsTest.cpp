/*
 * Drives the UI widgets and their event lists through public calls and compares the resulting
 * state, rectangles and notifications with literal numbers. The widget tests, apart from the
 * lookup test at the end, start from a fresh Ui, a scene with a screen canvas and one element, so
 * nothing carries over between them. Notifications are gathered in vectors and compared near the
 * end of a test, which also proves that the silent calls stayed silent. Only the last test
 * advances the scene with Tick; the others expect a change to show as soon as it is made.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

using namespace engine;

namespace {

// A screen canvas with one element under it, placed at (100, 100) with a 200 × 100 rectangle.
struct Ui {
  // Declaration order matters here: members are initialized from top to bottom, and the later ones
  // use the scene and the canvas object. Moving element above them would make it call Make on
  // things not yet constructed.
  Scene scene;
  GameObject& canvas = scene.CreateUIObject("Canvas");
  Canvas& canvasComponent = canvas.AddComponent<Canvas>();
  GameObject& element = Make("Element", &canvas);

  // Places the new object by its lower left corner, relative to the parent's lower left. Offsets
  // add up along the chain: an object made under element starts at 100 + 100 = 200 on both axes of
  // the canvas.
  GameObject& Make(const char* name, GameObject* parent) {
    GameObject& o = scene.CreateUIObject(name, parent);
    o.rectTransform()->Place({0, 0}, {200, 100}, {100, 100}, {0, 0});
    return o;
  }
};

// Pins down what an edit during Invoke means: a removed listener that has not run yet is skipped,
// and an added one waits for the next Invoke.
TEST(EventTest, ListenersMayEditTheListWhileItIsInvoked) {
  Event<int> event;
  std::vector<std::string> calls;
  int selfId = 0, laterId = 0;
  // The ids are captured by reference because laterId gets its value only after this lambda has
  // been registered.
  selfId = event.AddListener([&](int v) {
    calls.push_back("self " + std::to_string(v));
    event.RemoveListener(selfId);  // its own function must stay alive until it returns
    event.RemoveListener(laterId);
    event.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
  });
  event.AddListener([&](int v) { calls.push_back("kept " + std::to_string(v)); });
  laterId = event.AddListener([&](int v) { calls.push_back("later " + std::to_string(v)); });

  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "kept 1"}));
  // Three listeners, minus self and later, plus the added one leaves two.
  EXPECT_EQ(event.ListenerCount(), 2u);
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"kept 2", "added 2"}));

  // An id that was already removed is reported as false, and a null function gets id 0 instead of
  // being stored.
  EXPECT_FALSE(event.RemoveListener(selfId));
  EXPECT_EQ(event.AddListener(nullptr), 0);

  Event<> clicks;
  int count = 0;
  // Clearing the list from inside the first listener also cancels the second in the same Invoke.
  // If it still ran, count would be 101; the second Invoke finds nobody to call.
  clicks.AddListener([&] {
    ++count;
    clicks.RemoveAllListeners();
  });
  clicks.AddListener([&] { count += 100; });
  clicks.Invoke();
  clicks.Invoke();
  EXPECT_EQ(count, 1);
  EXPECT_EQ(clicks.ListenerCount(), 0u);
}

// Click must return whether the click was accepted, and onClick must fire exactly when it returns
// true. Each row spoils one condition, on the button itself, its object or an ancestor.
TEST(WidgetsTest, ButtonClicksOnlyWhenItTakesInput) {
  struct Case {
    const char* what;
    std::function<void(Ui&, Button&)> setUp;
    bool clicks;
  };
  const Case cases[] = {
      {"plain", [](Ui&, Button&) {}, true},
      {"not interactable", [](Ui&, Button& b) { b.interactable = false; }, false},
      {"disabled", [](Ui&, Button& b) { b.SetEnabled(false); }, false},
      {"object inactive", [](Ui& ui, Button&) { ui.element.SetActive(false); }, false},
      {"parent inactive", [](Ui& ui, Button&) { ui.canvas.SetActive(false); }, false},
      {"group not interactable",
       [](Ui& ui, Button&) { ui.canvas.AddComponent<CanvasGroup>().interactable = false; }, false},
      {"disabled group",
       [](Ui& ui, Button&) {
         // Switching the group off takes away its say, so its interactable = false no longer
         // reaches the button.
         auto& g = ui.canvas.AddComponent<CanvasGroup>();
         g.interactable = false;
         g.SetEnabled(false);
       },
       true},
      {"inner group ignores parents",
       [](Ui& ui, Button&) {
         // The inner group sits on the button's own object and cuts the chain there, so the
         // blocking group on the canvas is not consulted.
         ui.canvas.AddComponent<CanvasGroup>().interactable = false;
         ui.element.AddComponent<CanvasGroup>().ignoreParentGroups = true;
       },
       true},
      {"destroyed this frame", [](Ui& ui, Button&) { ui.scene.Destroy(ui.element); }, false},
  };
  // A new Ui per row keeps one row's groups and inactive objects out of the next. No Tick runs
  // between setUp and Click, so the destroyed element has to refuse the click in the same frame.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ui ui;
    auto& button = ui.element.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    c.setUp(ui, button);
    EXPECT_EQ(button.Click(), c.clicks);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
  }
}

// A press is held only while the button can take input; losing that ability drops it, and getting
// it back does not restore it.
TEST(WidgetsTest, PressedLookFollowsInput) {
  Ui ui;
  // The image is added before the button, which picks it up as its targetGraphic without being
  // told.
  auto& image = ui.element.AddComponent<Image>();
  auto& button = ui.element.AddComponent<Button>();
  EXPECT_EQ(button.targetGraphic.Get(), &image);
  EXPECT_EQ(button.state(), Selectable::State::Normal);
  button.SetPressed(true);
  EXPECT_EQ(button.state(), Selectable::State::Pressed);
  EXPECT_EQ(button.CurrentTint(), button.colors.pressed);
  // Only the flag is assigned, with no update call after it, yet state() and pressed() must
  // reflect it at once.
  button.interactable = false;
  EXPECT_EQ(button.state(), Selectable::State::Disabled);
  EXPECT_FALSE(button.pressed());
  button.interactable = true;
  button.SetEnabled(false);  // a press does not survive being switched off
  button.SetEnabled(true);
  EXPECT_EQ(button.state(), Selectable::State::Normal);
  // A press that arrives while input is off is refused rather than remembered, so turning input on
  // again shows no stale press.
  button.interactable = false;
  button.SetPressed(true);
  button.interactable = true;
  EXPECT_FALSE(button.pressed());
}

// The toggle starts off. Its graphic follows each change of value, quiet or not, while the event
// fires only for a real change made through SetIsOn or Click.
TEST(WidgetsTest, ToggleNotifiesChangesOnlyAndDrivesItsCheckMark) {
  Ui ui;
  auto& check = ui.Make("Check", &ui.element).AddComponent<Image>();
  auto& toggle = ui.element.AddComponent<Toggle>();
  toggle.graphic = &check;
  std::vector<bool> seen;
  toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

  toggle.SetIsOn(true);
  toggle.SetIsOn(true);
  EXPECT_TRUE(check.enabled());
  // The quiet setter still has to hide the check mark; only the notification is left out.
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check.enabled());
  EXPECT_TRUE(toggle.Click());
  toggle.interactable = false;
  EXPECT_FALSE(toggle.Click());
  EXPECT_TRUE(toggle.isOn());
  // The two entries come from the first SetIsOn and the accepted Click. The repeated SetIsOn, the
  // quiet change and the refused Click add none.
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

// The table checks how a value is bounded and rounded; the part after it checks the fill, dragging
// and which changes notify.
TEST(WidgetsTest, SliderClampsRoundsAndNotifies) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f},
      {0, 1, false, -3, 0},
      {0, 1, false, 7, 1},
      {0, 10, true, 2.5f, 2},  // halves to even
      {0, 10, true, 3.5f, 4},
      {0, 10, true, 10.4f, 10},
      {5, 1, false, 0, 1},             // a reversed range still bounds the value
      {0.2f, 0.8f, true, 0.5f, 0.5f},  // no whole number in range: the plain value
      {0, 1, false, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  // The range and the whole-number rule are set before the value, so SetValue is judged against
  // the finished settings. With the range 5..1, setting 0 gives 1, the nearer of the two bounds
  // once they are put in order.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
    Ui ui;
    auto& slider = ui.element.AddComponent<Slider>();
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.set);
    EXPECT_EQ(slider.value(), c.expected);
  }

  Ui ui;
  auto& slider = ui.element.AddComponent<Slider>();
  auto& fill = ui.Make("Fill", &ui.element);
  slider.fillRect = fill.rectTransform();
  slider.SetMaxValue(100);
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  slider.SetValue(75);
  slider.SetValue(75);
  // The fill moves to 80 / 100 = 0.8 although no listener hears of it.
  slider.SetValueWithoutNotify(80);
  EXPECT_FLOAT_EQ(fill.rectTransform()->anchorMax().x, 0.8f);
  slider.SetMaxValue(50);  // the range shrinks under the value: it moves, and says so
  EXPECT_EQ(slider.normalizedValue(), 1);
  // The drag point is in canvas units, and the element starts at x = 100: (150 - 100) / 200 =
  // 0.25, and 0.25 of the range 0..50 is 12.5. Its y of 0 lies below the element, which does not
  // matter to a horizontal slider.
  EXPECT_TRUE(slider.DragTo({150, 0}));  // a quarter of the way along its 200 units
  EXPECT_FLOAT_EQ(slider.value(), 12.5f);
  // Reversed, the fill grows from the right edge, so its left anchor is 1 - 0.25 = 0.75. The value
  // stays the same, so nothing is notified.
  slider.SetDirection(Slider::Direction::RightToLeft);
  EXPECT_FLOAT_EQ(fill.rectTransform()->anchorMin().x, 0.75f);
  EXPECT_EQ(seen, (std::vector<float>{75, 50, 12.5f}));
}

// Limits count characters, not bytes, and each call that alters the text notifies once with the
// text already cut to the limit.
TEST(WidgetsTest, InputFieldCountsCharactersAndEndsEditing) {
  Ui ui;
  auto& label = ui.Make("Text", &ui.element).AddComponent<Text>();
  auto& hint = ui.Make("Placeholder", &ui.element).AddComponent<Text>();
  auto& field = ui.element.AddComponent<InputField>();
  field.textComponent = &label;
  field.placeholder = &hint;
  std::vector<std::string> changes, ends;
  field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  field.onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

  field.SetCharacterLimit(4);
  field.SetText("Ресурс2291");  // two bytes a letter: the cut must not split one
  EXPECT_EQ(field.text(), "Ресу");
  EXPECT_EQ(label.text, "Ресу");
  EXPECT_FALSE(hint.enabled());

  field.Type("x");  // not focused: ignored
  ASSERT_TRUE(field.Focus());
  // Backspace takes off one whole letter, two bytes here. That leaves room for one character under
  // the limit of 4, so "ab" adds only its "a".
  field.Backspace();
  field.Type("ab");
  EXPECT_EQ(field.text(), "Ресa");
  // A limit of 0 means no limit, so the fifth character is accepted.
  field.SetCharacterLimit(0);
  // The line break ends editing: "c" before it is kept, the rest is dropped, and onEndEdit fires
  // with "Ресac".
  field.Type("c\nignored");
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(field.text(), "Ресac");
  field.SetText("");
  EXPECT_TRUE(hint.enabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"Ресу", "Рес", "Ресa", "Ресac", ""}));
  EXPECT_EQ(ends, (std::vector<std::string>{"Ресac"}));

  field.readOnly = true;
  EXPECT_FALSE(field.Focus());
  field.readOnly = false;
  ASSERT_TRUE(field.Focus());
  // Deactivating the object takes the focus away without reporting an end of editing, so ends
  // keeps its single entry.
  ui.element.SetActive(false);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends.size(), 1u);
  // Three characters in four bytes, since the middle letter is Cyrillic.
  EXPECT_EQ(InputField::CharacterCount("aРb"), 3u);
}

// The content overhangs the viewport by 500 - 200 = 300 across and 300 - 100 = 200 down. These two
// distances are the scroll range behind the numbers below. ScrollBy returns the distance really
// moved, which can be less than asked.
TEST(WidgetsTest, ScrollRectStaysWithinTheContent) {
  Ui ui;
  auto& scroll = ui.element.AddComponent<ScrollRect>();  // the viewport: 200 × 100
  auto& content = ui.scene.CreateUIObject("Content", &ui.element);
  content.rectTransform()->Place({0, 1}, {500, 300}, {0, 0}, {0, 1});  // top left aligned
  scroll.content = content.rectTransform();
  std::vector<Vector2> seen;
  scroll.onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p); });

  EXPECT_EQ(scroll.normalizedPosition(), (Vector2{0, 1}));
  EXPECT_EQ(scroll.ScrollBy({0, 150}), (Vector2{0, 150}));  // drag up: further down the content
  // Normalized height is 1 at the top and 0 at the bottom: after 150 of 200 units, (200 - 150) /
  // 200 = 0.25 is left.
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.25f);
  EXPECT_EQ(scroll.ScrollBy({-400, 1000}), (Vector2{-300, 50}));  // stops at the edges
  EXPECT_EQ(scroll.normalizedPosition(), (Vector2{1, 0}));
  // A locked axis ignores its part of the drag but keeps its place; the vertical part still
  // returns to the top.
  scroll.horizontal = false;
  EXPECT_EQ(scroll.ScrollBy({100, -200}), (Vector2{0, -200}));
  // Both parts are clamped to 0..1, and x is set even though horizontal dragging is off.
  scroll.SetNormalizedPosition({-1, 2});
  EXPECT_EQ(scroll.normalizedPosition(), (Vector2{0, 1}));
  // The viewport's top left corner is at (100, 200), so content 300 high hanging from it has its
  // bottom at 200 - 300 = -100.
  EXPECT_EQ(content.rectTransform()->CanvasRect(), (Rect{100, -100, 500, 300}));
  scroll.SetEnabled(false);
  EXPECT_EQ(scroll.ScrollBy({0, 50}), (Vector2{0, 0}));
  // Three drags that moved the content and one SetNormalizedPosition make four; the drag on the
  // disabled widget is silent.
  EXPECT_EQ(seen.size(), 4u);

  content.rectTransform()->SetSizeDelta({150, 80});  // fits: nothing to scroll
  scroll.SetEnabled(true);
  EXPECT_EQ(scroll.ScrollBy({0, 50}), (Vector2{0, 0}));
  EXPECT_EQ(scroll.normalizedPosition(), (Vector2{0, 0}));
}

// Alphas multiply from the object up to the root, and a flag switched off anywhere on the way
// stays off, until a group with ignoreParentGroups ends the walk.
TEST(WidgetsTest, FadeGroupsCombineAlongTheChain) {
  Ui ui;
  auto& child = ui.Make("Child", &ui.element);
  auto& image = child.AddComponent<Image>();
  image.color = {1, 1, 1, 0.5f};
  auto& outer = ui.canvas.AddComponent<CanvasGroup>();
  auto& inner = ui.element.AddComponent<CanvasGroup>();
  outer.SetAlpha(0.5f);
  inner.SetAlpha(2);  // clamped
  EXPECT_EQ(inner.alpha(), 1);
  inner.SetAlpha(0.5f);
  // 0.5 × 0.5 = 0.25 from the two groups; the image's own alpha of 0.5 then makes 0.125 of it.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(child).alpha, 0.25f);
  EXPECT_FLOAT_EQ(image.DrawColor().a, 0.125f);

  outer.blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::EffectOn(child).blocksRaycasts);
  EXPECT_FALSE(image.Raycast({250, 250}));
  // The inner group still applies itself, so alpha is its own 0.5, while the outer group's alpha
  // and blocksRaycasts drop out.
  inner.ignoreParentGroups = true;
  CanvasGroup::Effect e = CanvasGroup::EffectOn(child);
  EXPECT_FLOAT_EQ(e.alpha, 0.5f);
  EXPECT_TRUE(e.blocksRaycasts && e.interactable);
  EXPECT_TRUE(image.Raycast({250, 250}));  // the child sits at (200, 200), 200 × 100
  EXPECT_FALSE(image.Raycast({450, 250}));
  // A panel scaled to nothing takes no taps, not even at its pivot.
  child.transform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(image.Raycast({200, 200}));
  EXPECT_EQ(CanvasGroup::EffectOn(ui.canvas).alpha, 0.5f);
}

// Window points count y down from the top, canvas points count y up from the bottom. The reference
// shape is fitted whole into the window and centred, and a point on the bars has no canvas
// position.
TEST(WidgetsTest, CanvasSizesItselfAndLetterboxesWindows) {
  Ui ui;
  EXPECT_EQ(ui.canvas.rectTransform()->CanvasRect(), (Rect{0, 0, 720, 1280}));
  ui.canvasComponent.SetReferenceResolution({1080, 1920});
  EXPECT_EQ(ui.canvas.rectTransform()->size(), (Vector2{1080, 1920}));
  {
    // A resolution with a zero side is reported with exactly one log line.
    LogCapture log;
    ui.canvasComponent.SetReferenceResolution({0, 1920});
    EXPECT_EQ(log.lines().size(), 1u);
  }

  struct Case {
    Vector2 window, point;
    bool inside;
    Vector2 canvas;
  };
  // Edges belong to the canvas: x = 360 is inside where 359 is on the bar. For the 360 × 1280
  // window the scale is min(360 / 720, 1280 / 1280) = 0.5, so the canvas is 640 high with bars of
  // 320, and y = 1000 falls past its end at 960. A window with no width gives no position.
  const Case cases[] = {
      {{720, 1280}, {0, 0}, true, {0, 1280}},      // top left of the window
      {{720, 1280}, {360, 1280}, true, {360, 0}},  // bottom edge
      {{1440, 1280}, {360, 640}, true, {0, 640}},  // wide window: bars left and right
      {{1440, 1280}, {359, 640}, false, {}},       // on the left bar
      {{1440, 1280}, {1080, 0}, true, {720, 1280}},
      {{360, 1280}, {180, 320}, true, {360, 1280}},  // tall window: bars top and bottom
      {{360, 1280}, {180, 1000}, false, {}},
      {{1080, 1920}, {540, 960}, true, {360, 640}},  // same shape, larger
      {{0, 1280}, {0, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.window.x << "x" << c.window.y << " at " << c.point.x << "," << c.point.y);
    // The mapping is static and works in 720 × 1280 units, whatever resolution this test has set
    // on its own canvas.
    auto p = Canvas::WindowToCanvas(c.point, c.window);
    ASSERT_EQ(p.has_value(), c.inside);
    if (!c.inside) continue;
    EXPECT_EQ(*p, c.canvas);
    // Mapping back must return the same window point, which ties the two directions to one scale
    // and offset.
    EXPECT_EQ(Canvas::CanvasToWindow(*p, c.window), c.point);
  }
  // The spare width, 1440 - 720, is split evenly, which gives the offset of 360.
  Canvas::Letterbox box = Canvas::Fit({1440, 1280});
  EXPECT_EQ(box.scale, 1);
  EXPECT_EQ(box.offset, (Vector2{360, 0}));
}

// Covers the fill amount, the part of a rectangle it leaves, and sizes taken from the picture.
TEST(WidgetsTest, ImageFillsAndSizes) {
  Ui ui;
  auto& image = ui.element.AddComponent<Image>();
  image.SetFillAmount(-1);
  EXPECT_EQ(image.fillAmount(), 0);
  image.SetFillAmount(0.25f);
  // Not-a-number cannot be clamped, so it is ignored and the last good amount stays.
  image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(image.fillAmount(), 0.25f);
  image.SetFillAmount(7);
  EXPECT_EQ(image.fillAmount(), 1);

  image.SetFillAmount(0.25f);
  const Rect r{0, 0, 200, 100};
  EXPECT_EQ(image.FilledRect(r), r);  // no fill method: whole
  // A quarter of 200 is 50; origin 1 fills from the right, so the strip starts at 150. The
  // vertical case with origin 0 keeps the lowest 25 of 100.
  image.fillMethod = Image::FillMethod::Horizontal;
  image.fillOrigin = 1;
  EXPECT_EQ(image.FilledRect(r), (Rect{150, 0, 50, 100}));
  image.fillMethod = Image::FillMethod::Vertical;
  image.fillOrigin = 0;
  EXPECT_EQ(image.FilledRect(r), (Rect{0, 0, 200, 25}));
  image.fillMethod = Image::FillMethod::Radial360;
  image.fillOrigin = 2;
  // A quarter of the circle is 90 degrees, and the negative sweep gives the direction of travel
  // from the start angle.
  EXPECT_EQ(image.FilledArc().startDegrees, 90);
  EXPECT_EQ(image.FilledArc().sweepDegrees, -90);

  const SpriteSizes sizes{{"coin", {64, 32}}};
  image.sprite = "coin";
  image.preserveAspect = true;
  // 64 × 32 is twice as wide as high, so in a 100 square it becomes 100 × 50, centred with 25
  // below and above.
  EXPECT_EQ(image.DrawRect({0, 0, 100, 100}, &sizes), (Rect{0, 25, 100, 50}));
  ASSERT_TRUE(image.SetNativeSize(sizes));
  EXPECT_EQ(ui.element.rectTransform()->size(), (Vector2{64, 32}));
  LogCapture log;
  // An unknown sprite leaves the size alone, returns false and logs one line.
  image.sprite = "missing";
  EXPECT_FALSE(image.SetNativeSize(sizes));
  EXPECT_EQ(ui.element.rectTransform()->size(), (Vector2{64, 32}));
  EXPECT_EQ(log.lines().size(), 1u);

  auto& raw = ui.Make("Raw", &ui.canvas).AddComponent<RawImage>();
  raw.texture = "coin";
  // The native size counts only the part of the texture shown: half of 64 wide, the full 32 high.
  raw.uvRect = {0, 0, 0.5f, 1};
  ASSERT_TRUE(raw.SetNativeSize(sizes));
  EXPECT_EQ(raw.rectTransform()->size(), (Vector2{32, 32}));
}

// Markup becomes styled runs only with richText on; otherwise the tags are ordinary text.
TEST(WidgetsTest, TextRunsBestFitAndAlignment) {
  Ui ui;
  auto& text = ui.element.AddComponent<Text>();
  text.text = "<b>+400</b>";
  text.fontSize = 30;
  EXPECT_EQ(text.Runs().size(), 1u);
  EXPECT_TRUE(text.Runs()[0].bold);
  text.richText = false;
  EXPECT_EQ(text.Runs()[0].text, "<b>+400</b>");

  // Each glyph is half as wide as the size and one size tall.
  int calls = 0;
  // Five glyphs make a text 2.5 × size wide. Counting the calls lets the test limit how many sizes
  // are tried.
  auto measure = [&](int size) {
    ++calls;
    return Vector2{5 * 0.5f * static_cast<float>(size), static_cast<float>(size)};
  };
  text.text = "12345";
  EXPECT_EQ(text.FitFontSize({200, 100}, measure), 30);  // best fit off: the font size
  text.bestFit = true;
  text.bestFitMin = 10;
  text.bestFitMax = 60;
  // The width would allow 200 / 2.5 = 80, but bestFitMax caps it at 60. In the next box 100 / 2.5
  // = 40 decides, and in the 101 × 39 box the width allows 40 and the height only 39.
  EXPECT_EQ(text.FitFontSize({200, 100}, measure), 60);
  EXPECT_EQ(text.FitFontSize({100, 100}, measure), 40);
  EXPECT_EQ(text.FitFontSize({101, 39}, measure), 39);
  EXPECT_EQ(text.FitFontSize({10, 10}, measure), 10);  // nothing fits: the smallest
  // Trying sizes one by one down from 60 would take 1 + 21 + 22 + 51 = 95 calls for these four
  // boxes, so the search has to skip sizes.
  EXPECT_LT(calls, 30);

  text.alignment = Text::Alignment::LowerRight;
  // The point is a fraction of the rectangle with y up, so lower right is (1, 0).
  EXPECT_EQ(text.AlignmentPoint(), (Vector2{1, 0}));
  text.alignment = Text::Alignment::MiddleCenter;
  EXPECT_EQ(text.AlignmentPoint(), (Vector2{0.5f, 0.5f}));
}

}  // namespace

// Lookups of the engine's widget kinds go by kind bits: a kind's lookup finds its subclasses, not
// other kinds, and not a component destroyed while its bit still lingers on the object.
TEST(WidgetsTest, KindLookupsFindSubclassesAndNotTheDestroyed) {
  Scene scene;
  auto& o = scene.CreateUIObject("o");
  auto& image = o.AddComponent<Image>();
  auto& button = o.AddComponent<Button>();
  EXPECT_EQ(o.GetComponent<Graphic>(), &image);
  EXPECT_EQ(o.GetComponent<Selectable>(), &button);
  EXPECT_EQ(o.GetComponent<Toggle>(), nullptr);
  EXPECT_EQ(o.GetComponent<Text>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Selectable>(), &button);
  EXPECT_TRUE(o.kinds() & kind::kButton);
  scene.Destroy(button);
  // The tick lets the destruction finish; after it neither the exact type nor its base kind may
  // find the button, while the image on the same object remains.
  scene.Tick(0.016);
  EXPECT_EQ(o.GetComponent<Button>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Selectable>(), nullptr);
  EXPECT_EQ(o.GetComponents<Graphic>().size(), 1u);
}
