#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/CanvasGroup.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// One UI object with an animator, ticked a frame at a time.
struct Panel {
  Scene scene;
  GameObject& object = scene.CreateUIObject("Panel");
  Animator& animator = object.AddComponent<Animator>();

  explicit Panel(AnimatorController controller, Vector3 restScale = {2, 2, 1}) {
    object.transform().SetLocalScale(restScale);
    animator.SetController(std::move(controller));
  }
  void Run(double seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames)
      scene.Tick(kFrame);
  }
  float scale() const { return object.transform().localScale().x; }
  CanvasGroup* group() const { return object.GetComponent<CanvasGroup>(); }
};

TEST(AnimatorTest, PanelOpensWithAPopAndClosesBackToIdle) {
  Panel p(AnimatorController::Panel());
  ASSERT_NE(p.group(), nullptr);  // added because the closed state turns taps off
  EXPECT_EQ(p.animator.currentState(), "Idle");
  EXPECT_EQ(p.scale(), 0);
  EXPECT_FALSE(p.group()->blocksRaycasts);
  EXPECT_EQ(p.object.transform().localScale().z, 1);

  p.animator.SetBool("IsOpen", true);
  EXPECT_EQ(p.animator.currentState(), "Idle");  // parameters act at the next update
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Open");
  EXPECT_TRUE(p.group()->interactable && p.group()->blocksRaycasts);
  float peak = 0;
  for (int i = 0; i < 20; ++i) {
    p.Run(kFrame);
    peak = std::max(peak, p.scale());
  }
  EXPECT_GT(peak, 2.1f);    // overshoots its rest scale of 2 ...
  EXPECT_EQ(p.scale(), 2);  // ... and settles on it
  p.Run(1);
  EXPECT_EQ(p.animator.currentState(), "Open");  // a bool that stays set does not restart it
  p.animator.SetRestScale({3, 3, 1});
  EXPECT_EQ(p.scale(), 3);

  p.animator.SetBool("IsOpen", false);
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Close");
  EXPECT_FALSE(p.group()->interactable);
  p.Run(0.25);
  EXPECT_EQ(p.animator.currentState(), "Idle");
  EXPECT_EQ(p.scale(), 0);

  // Reopened halfway through closing, it grows from where it was.
  p.animator.SetBool("IsOpen", true);
  p.Run(0.5);
  p.animator.SetBool("IsOpen", false);
  p.Run(0.1);
  float halfway = p.scale();
  EXPECT_GT(halfway, 0);
  p.animator.SetBool("IsOpen", true);
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Open");
  EXPECT_GE(p.scale(), halfway * 0.9f);
}

TEST(AnimatorTest, InstantHideJumpsToIdleInTheSameFrame) {
  Panel p(AnimatorController::Show());
  p.animator.SetBool("IsShow", true);
  p.Run(0.5);
  EXPECT_EQ(p.animator.currentState(), "Show");
  EXPECT_EQ(p.group()->alpha(), 1);

  p.animator.SetBool("IsShow", false);
  EXPECT_TRUE(p.animator.Play("Idle"));
  EXPECT_EQ(p.animator.currentState(), "Idle");
  EXPECT_EQ(p.group()->alpha(), 0);
  EXPECT_FALSE(p.group()->blocksRaycasts);
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Idle");  // no closing animation afterwards

  // Without the jump, hiding plays out and then rests in Idle.
  p.animator.SetBool("IsShow", true);
  p.Run(0.5);
  p.animator.SetBool("IsShow", false);
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Hide");
  EXPECT_GT(p.group()->alpha(), 0);
  p.Run(0.3);
  EXPECT_EQ(p.animator.currentState(), "Idle");
}

TEST(AnimatorTest, TriggersAreConsumedOnce) {
  Panel p(AnimatorController::Pulse("Play"), {1, 1, 1});
  EXPECT_EQ(p.animator.currentState(), "Idle");
  p.animator.SetTrigger("Play");
  p.animator.SetTrigger("Play");  // twice before an update: still one pulse
  EXPECT_TRUE(p.animator.GetBool("Play"));
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Pulse");
  EXPECT_FALSE(p.animator.GetBool("Play"));
  p.Run(0.1);
  EXPECT_GT(p.scale(), 1.05f);
  p.Run(0.4);
  EXPECT_EQ(p.animator.currentState(), "Idle");
  EXPECT_EQ(p.scale(), 1);
  p.Run(0.5);
  EXPECT_EQ(p.animator.currentState(), "Idle");

  // Fired during a pulse, it starts the pulse over.
  p.animator.SetTrigger("Play");
  p.Run(0.2);
  p.animator.SetTrigger("Play");
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Pulse");
  EXPECT_LT(p.animator.stateTime(), 0.02f);

  // Reset before the animator sees it: nothing happens.
  p.Run(0.5);
  p.animator.SetTrigger("Play");
  p.animator.ResetTrigger("Play");
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Idle");
}

TEST(AnimatorTest, SpeedAndEnabledControlTheClock) {
  Panel p(AnimatorController::Panel());
  p.animator.speed = 0;
  p.animator.SetBool("IsOpen", true);
  p.Run(1);
  EXPECT_EQ(p.animator.currentState(), "Open");  // parameters still switch states ...
  EXPECT_EQ(p.animator.stateTime(), 0);          // ... but the state's time stands still
  EXPECT_EQ(p.scale(), 0);
  p.animator.speed = 2;
  p.Run(0.125);  // half the 0.25 s pop in real time at double speed: done
  EXPECT_EQ(p.scale(), 2);

  p.animator.SetEnabled(false);
  p.animator.SetBool("IsOpen", false);
  p.Run(1);
  EXPECT_EQ(p.animator.currentState(), "Open");
  EXPECT_TRUE(p.animator.Play("Idle"));  // jumping works while disabled
  EXPECT_EQ(p.scale(), 0);
  p.animator.SetEnabled(true);
  p.animator.SetBool("IsOpen", true);
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Open");

  p.scene.SetTimeScale(0);  // game time stops; an unscaled animator keeps going
  p.animator.SetBool("IsOpen", false);
  p.Run(0.5);
  EXPECT_EQ(p.animator.currentState(), "Close");
  p.animator.updateMode = Animator::UpdateMode::UnscaledTime;
  p.Run(0.5);
  EXPECT_EQ(p.animator.currentState(), "Idle");
}

TEST(AnimatorTest, PlayJumpsAndUnknownNamesAreReported) {
  LogCapture log;
  Panel p(AnimatorController::Panel("isOpen"));
  EXPECT_TRUE(p.animator.Play("Open"));
  EXPECT_EQ(p.animator.currentState(), "Open");
  EXPECT_EQ(p.scale(), 0);  // the first pose of the new state, at once
  EXPECT_TRUE(p.animator.Play("Open"));
  EXPECT_EQ(p.animator.stateTime(), 0);

  EXPECT_FALSE(p.animator.Play("Opened"));
  EXPECT_EQ(p.animator.currentState(), "Open");
  for (int i = 0; i < 3; ++i) p.animator.SetBool("IsOpen", true);  // wrong case: not declared
  EXPECT_TRUE(p.animator.GetBool("IsOpen"));
  p.animator.SetFloat("isOpen", 1);  // wrong type: ignored
  EXPECT_FALSE(p.animator.GetBool("isOpen"));
  EXPECT_EQ(log.lines().size(), 3u);  // one per problem, not per call

  // Played before the object ever woke, the state is entered when it does.
  Scene scene;
  GameObject& hidden = scene.CreateUIObject("Hidden");
  hidden.SetActive(false);
  GameObject& child = scene.CreateUIObject("Child", &hidden);
  Animator& late = child.AddComponent<Animator>();
  late.SetController(AnimatorController::Show());
  EXPECT_TRUE(late.Play("Show"));
  EXPECT_EQ(late.currentState(), "Show");
  EXPECT_EQ(child.GetComponent<CanvasGroup>(), nullptr);
  hidden.SetActive(true);
  EXPECT_EQ(late.currentState(), "Show");
  ASSERT_NE(child.GetComponent<CanvasGroup>(), nullptr);
}

TEST(AnimatorTest, CustomControllersUseNumbersAndAreValidated) {
  using C = AnimatorController;
  C c;
  c.name = "Meter";
  c.parameters = {{"level", C::ParameterType::Int, 0}, {"heat", C::ParameterType::Float, 0}};
  c.states = {{"Cold", {}, std::nullopt},
              {"Warm", {}, std::nullopt},
              {"Max",
               {{C::Track::Property::Scale, 1, 1.5f, false, 0.2f, C::Ease::Linear, true}},
               std::nullopt}};
  c.transitions = {{"Cold", "Warm", {{"heat", C::Condition::Mode::Greater, 0.5f}}, false},
                   {"Warm", "Max", {{"level", C::Condition::Mode::Equals, 3}}, false},
                   {"", "Cold", {{"heat", C::Condition::Mode::Less, 0.1f}}, false}};
  EXPECT_TRUE(c.Validate().empty());
  Panel p(c, {1, 1, 1});
  p.animator.SetFloat("heat", 0.7f);
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Warm");
  p.animator.SetInteger("level", 2);
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Warm");
  p.animator.SetInteger("level", 3);
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Max");
  p.Run(0.3);  // a looping track keeps moving: 19 frames in, 0.117 s into its second cycle
  EXPECT_NEAR(p.scale(), 1.29f, 0.01f);
  p.animator.SetFloat("heat", 0);
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Cold");
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Cold");
  EXPECT_GT(p.animator.stateTime(), 1.5 * kFrame);  // a held condition does not restart it

  C broken = c;
  broken.transitions.push_back(
      {"Nowhere", "Gone", {{"missing", C::Condition::Mode::If, 0}}, false});
  broken.transitions.push_back({"Cold", "Warm", {}, false});
  EXPECT_EQ(broken.Validate().size(), 4u);
  EXPECT_TRUE(C::Panel().Validate().empty());
  EXPECT_TRUE(C::Show().Validate().empty());
  EXPECT_TRUE(C::Pulse().Validate().empty());
}

}  // namespace

// Transitions are resolved to indices when the controller is set; a condition on a parameter the
// controller does not declare holds once game code sets that parameter (with its one warning), as
// a lookup by name would have it, and a trigger it fires is consumed.
TEST(AnimatorTest, AnUndeclaredParameterAConditionNamesWorksOnceSet) {
  AnimatorController c = AnimatorController::Pulse();
  c.transitions.push_back(
      {"Idle", "Pulse", {{"Extra", AnimatorController::Condition::Mode::If, 0}}, false});
  Panel p(c, {1, 1, 1});
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Idle");
  p.animator.SetTrigger("Extra");  // not declared: kept, with a warning
  EXPECT_TRUE(p.animator.GetBool("Extra"));
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Pulse");
  EXPECT_FALSE(p.animator.GetBool("Extra"));  // the trigger was used up
  p.Run(1);
  EXPECT_EQ(p.animator.currentState(), "Idle");
}

// Between changes the animator does not test its transitions again; a parameter that changes, a
// state that ends or a state entered must each be seen as if it tested every frame.
TEST(AnimatorTest, TransitionsSeeChangesAfterQuietFrames) {
  using C = AnimatorController;
  C c;
  c.name = "Kettle";
  c.parameters = {{"heat", C::ParameterType::Float, 0}};
  C::Track rise{C::Track::Property::Scale, 1, 1.5f, false, 0.2f, C::Ease::Linear, false};
  c.states = {{"Cold", {rise}, std::nullopt}, {"Warm", {}, std::nullopt}};
  c.transitions = {{"Cold", "Warm", {{"heat", C::Condition::Mode::Greater, 0.5f}}, true},
                   {"Warm", "Cold", {{"heat", C::Condition::Mode::Less, 0.1f}}, false}};
  ASSERT_TRUE(c.Validate().empty());
  Panel p(c, {1, 1, 1});
  p.animator.SetFloat("heat", 0.7f);
  p.Run(0.1);
  EXPECT_EQ(p.animator.currentState(), "Cold");  // waits for the state's end ...
  p.Run(0.15);
  EXPECT_EQ(p.animator.currentState(), "Warm");  // ... which alone lets it go
  p.animator.SetFloat("heat", 0);
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Cold");
  p.Run(1);                        // ended long ago, the condition false all along
  p.animator.SetFloat("heat", 0);  // the same value again changes nothing
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Cold");
  p.animator.SetFloat("heat", 0.9f);
  p.Run(kFrame);
  EXPECT_EQ(p.animator.currentState(), "Warm");
  p.animator.SetFloat("heat", 0.05f);
  p.animator.speed = 0;  // entered with its clock stopped: waits until the clock runs
  p.Run(kFrame);
  p.animator.SetFloat("heat", 0.9f);
  p.Run(1);
  EXPECT_EQ(p.animator.currentState(), "Cold");
  p.animator.speed = 1;
  p.Run(0.25);
  EXPECT_EQ(p.animator.currentState(), "Warm");
}

// An animator resting in a state whose pose is written, with nothing to test, skips its work;
// each of these must still move it, in the frame the old per-frame work would have.
TEST(AnimatorTest, AnAnimatorAtRestWakesForWhatCanMoveIt) {
  using C = AnimatorController;
  const C panel = C::Panel();
  const C::Track& pop = panel.FindState("Open")->tracks[0];
  // Scale: exactly `scale`; Popping: the pop's pose at the state's time, not yet settled at the
  // rest scale; Pulsing: swollen past the rest scale, the trigger consumed.
  enum class Look { Scale, Popping, Pulsing };
  struct Case {
    const char* what;
    C controller;
    bool startOpen;
    void (*act)(Animator&);
    double after;  // seconds run after the act
    const char* state;
    Look look;
    float scale;
  };
  const Case cases[] = {
      {"a bool set", C::Panel(), false, [](Animator& a) { a.SetBool("IsOpen", true); }, kFrame,
       "Open", Look::Popping, 0},
      {"a bool cleared", C::Panel(), true, [](Animator& a) { a.SetBool("IsOpen", false); }, 0.5,
       "Idle", Look::Scale, 0},
      {"a trigger", C::Pulse(), false, [](Animator& a) { a.SetTrigger("Pulse"); }, kFrame, "Pulse",
       Look::Pulsing, 0},
      {"a state played", C::Panel(), false, [](Animator& a) { a.Play("Open"); }, 0, "Open",
       Look::Scale, 0},
      {"the rest scale changed", C::Panel(), true,
       [](Animator& a) {
         a.SetRestScale({3, 3, 1});
       },
       0, "Open", Look::Scale, 3},
      {"the clock run backwards", C::Panel(), true, [](Animator& a) { a.speed = -1; }, 1.9, "Open",
       Look::Popping, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Panel p(k.controller);
    if (k.startOpen) p.animator.SetBool("IsOpen", true);
    p.Run(2);
    EXPECT_EQ(p.scale(), k.startOpen ? 2 : (k.controller.name == "Pulse" ? 2 : 0));
    k.act(p.animator);
    p.Run(k.after);
    EXPECT_EQ(p.animator.currentState(), k.state);
    switch (k.look) {
      case Look::Scale:
        EXPECT_EQ(p.scale(), k.scale);
        break;
      case Look::Popping:
        EXPECT_EQ(p.scale(), 2 * pop.ValueAt(p.animator.stateTime(), 0));
        EXPECT_NE(p.scale(), 2);
        break;
      case Look::Pulsing:
        EXPECT_FALSE(p.animator.GetBool("Pulse"));
        EXPECT_GT(p.scale(), 2);
        break;
    }
  }
}

// The resting path moves the state's clock on with the same arithmetic as a frame that plays.
TEST(AnimatorTest, AStateClockAtRestKeepsTheFrameByFrameSum) {
  Panel p(AnimatorController::Panel());
  const double frames[] = {1.0 / 60, 1.0 / 30, 0.05, 1.0 / 144, 0.2};
  const float speeds[] = {1, 0.5f, -0.25f, 3};
  float expected = 0;
  for (float speed : speeds) {
    p.animator.speed = speed;
    for (int i = 0; i < 300; ++i) {
      p.scene.Tick(frames[i % 5]);
      expected = std::max(0.0f, expected + p.animator.time().deltaTime * speed);
      ASSERT_EQ(p.animator.stateTime(), expected) << "speed " << speed << ", frame " << i;
    }
  }
  EXPECT_EQ(p.animator.currentState(), "Idle");
  EXPECT_EQ(p.scale(), 0);
}

// A looping track's place in its loop, over many loops, is the remainder the library would give.
TEST(AnimatorTest, ALoopingTrackWrapsExactlyAsTheRemainder) {
  using C = AnimatorController;
  const float durations[] = {0.3f, 0.1f, 1.0f / 60, 0.5f, 7.77f, 1e-6f};
  const float times[] = {0,     0.1f,  0.3f,    0.6f, 0.9f,    1,         59.999f, 3600.25f,
                         1e5f,  1e6f,  4.5e7f,  3e9f, 1e20f,   -1,        1e-30f,  123.456f,
                         0.29f, 0.31f, 0.5999f, 2.7f, 299.99f, 1234567.8f};
  for (float d : durations) {
    C::Track loop{C::Track::Property::Scale, 0, 1, false, d, C::Ease::Linear, true};
    auto old = [&](float s) { return std::fmod(std::fmax(s, 0.0f), d) / d; };
    for (float s : times) {
      EXPECT_EQ(loop.ValueAt(s, 0), old(s)) << "duration " << d << ", seconds " << s;
      // Either side of a whole number of loops, where a rounded quotient goes wrong.
      for (int n : {1, 2, 3, 7, 1000, 99999}) {
        float edge = d * static_cast<float>(n);
        for (float e : {std::nextafter(edge, 0.0f), edge, std::nextafter(edge, 1e30f)})
          EXPECT_EQ(loop.ValueAt(e, 0), old(e)) << "duration " << d << ", seconds " << e;
      }
    }
    // And a frame-by-frame clock, as a state's time grows.
    float t = 0;
    for (int i = 0; i < 20000; ++i) {
      t += 1.0f / 60;
      ASSERT_EQ(loop.ValueAt(t, 0), old(t)) << "duration " << d << ", seconds " << t;
    }
  }
}

// Names are told apart by every character, whatever their length.
TEST(AnimatorTest, ParameterNamesDifferingInOneCharacterAreDifferent) {
  using C = AnimatorController;
  LogCapture log;
  for (size_t length : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 24}) {
    std::string name;
    for (size_t i = 0; i < length; ++i) name += static_cast<char>('a' + i % 26);
    C c;
    c.name = "Names";
    c.parameters = {{name, C::ParameterType::Bool, 0}};
    c.states = {{"Idle", {}, std::nullopt}};
    Panel p(c);
    for (size_t at = 0; at < length; ++at) {
      std::string other = name;
      other[at] = 'Z';
      p.animator.SetBool(other, true);
      EXPECT_FALSE(p.animator.GetBool(name)) << name << " against " << other;
      EXPECT_TRUE(p.animator.GetBool(other)) << other;
    }
    p.animator.SetBool(std::string(name), true);  // another buffer with the same letters
    EXPECT_TRUE(p.animator.GetBool(name)) << name;
  }
}
