/*
 * Runs one place of a floor: its treatment clock, its tips and its props. Update advances
 * `washTime` while `isWash` holds, and taps push it further; a tap past the limit, EndWash or
 * Reset clears the flag. The StartWash task follows this state and puts the props to match, with
 * `propsValid_` cleared whenever something else has touched them. Reset puts the place back in the
 * floor's `moveTarget` with the clock at zero.
 */
#include "floors/spaController.h"

#include "economy/GameController.h"
#include "economy/SpaHooks.h"
#include "economy/Utility.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "floors/FloorTraits.h"
#include "floors/bubleScript.h"
#include "floors/profitTextScript.h"
#include "floors/stageController.h"
#include "state/GameSound.h"
#include "ui/ElementState.h"

namespace {

using element::ObjectOf;
using element::SetShown;

}  // namespace

std::string spaController::Name(const char* operation) const {
  return gameObject().name() + "." + operation;
}

bool spaController::Boosted() const {
  const ::stageController* sc = stageController.Get();
  return sc && sc->IsBoosted();
}

void spaController::Start() {
  AnnounceDebug("SpaController." + gameObject().name());
  // The bubbles need these values from their place: `stage` picks the clip in their Start, and the
  // limits bound each new spot.
  if (!FloorTraits::Of(stage).bubbles.empty()) {
    for (auto* b : {buble1.Get(), buble2.Get(), buble3.Get()}) {
      if (!b) continue;
      b->xMin = xMin;
      b->xMax = xMax;
      b->yMin = yMin;
      b->yMax = yMax;
      b->stage = stage;
    }
  }
  washTime = 0;
  if (engine::GameObject* o = scene().Find("stage1_" + std::to_string(stage)))
    stageController = o->GetComponent<::stageController>();
  StartTask(StartWash());
}

void spaController::Update() {
  // Counting stops at 9 but `isWash` stays set, so reaching the end does not by itself finish the
  // treatment. On a boosted floor the 9 units pass in 2.25 s.
  if (isWash && washTime < 9) washTime += time().deltaTime * (Boosted() ? 4.0f : 1.0f);
}

void spaController::TipsTap() {
  DebugLine(Name("TipsTap"));
  // Placed before the check below, so the tutorial moves on even when the tap adds nothing to the
  // wash.
  if (TutorialSteps* tutor = TutorialSteps::RunningAt(1)) {
    tutor->step = 2;
    TutorialSteps::ShowMainHand(false);
  }
  if (!(washTime > 0) || Utility::isActive) return;
  Utility::LightVibrate();
  GameSound::PlayAt(sound::SoundId::Tap, transform().position());
  if (engine::ParticleSystem* sparkle = tapSparkle.Get()) {
    sparkle->Stop(true);
    sparkle->Play();
  }
  engine::GameObject* bg = ObjectOf(barBg);
  engine::GameObject* fill = ObjectOf(bar);
  if (bg && fill && !bg->activeSelf() && !fill->activeSelf()) {
    bg->SetActive(true);
    fill->SetActive(true);
    propsValid_ = false;  // hidden again by the next frame's props when no treatment runs
  }
  // A tap at 6.1 gives 8.6, which passes 8.5, so the wash ends with `washTime` at 10.6; a tap at 6
  // gives exactly 8.5 and the wash goes on.
  washTime += 2.5f;
  if (washTime > 8.5f) {
    washTime += 2;
    isWash = false;
    // `washTime` stays above 0 until Reset, so another call would get past the check above and
    // could pay the tips twice.
    if (engine::BoxCollider2D* c = boxCollider2D.Get()) c->SetEnabled(false);
    const ::stageController* sc = stageController.Get();
    if (sc && sc->tipsLvl > 1) TakeTips();
  }
}

void spaController::TakeTips() {
  DebugLine(Name("TakeTips"));
  const ::stageController* sc = stageController.Get();
  if (!sc) return;
  profitTextScript::Create(scene(), profitText, canvas.Get(), profitTextPosition.Get(),
                           {0.0037f, 0.0037f, 0.5f}, "+" + sc->stageTips);
  if (GameController* economy = GameController::instance())
    economy->TakeProfit(sc->stageTips, sc->houseId);
}

void spaController::EndWash() {
  // When a tap has already ended the wash, the larger `washTime` it left is kept.
  if (!isWash) return;
  DebugLine(Name("EndWash"));
  washTime = 9.1f;
  isWash = false;
}

void spaController::Reset() {
  // Clearing the flag also wakes the waiting or running StartWash loop to the empty state, which
  // hides the bar and props.
  isWash = false;
  DebugLine(Name("Reset"));
  if (engine::BoxCollider2D* c = boxCollider2D.Get()) c->SetEnabled(false);
  if (::stageController* sc = stageController.Get()) sc->moveTarget.emplace_back(this);
  washTime = 0;
}

void spaController::OnEvent_StageManSelected() { DebugLine(Name("OnEvent_StageManSelected")); }

void spaController::OnEvent_BeginWash(const engine::GameObject& stageman) {
  DebugLine(gameObject().name() + ".OnEvent_BeginWash " + stageman.name());
}

inline void spaController::ShowTreatment(engine::SpriteRenderer* own) {
  const FloorTraits::Prop prop = FloorTraits::Of(stage).prop;
  // Most frames of a treatment only fill the bar: nothing to put again, and no lamp to start.
  if (isWash && propsValid_ && propsWash_ && propsFor_ == prop &&
      prop != FloorTraits::Prop::SolariumLid) {
    if (engine::Image* fill = bar.Get()) fill->SetFillAmount(washTime / 9);
    return;
  }
  PutProps(own, prop);
}

// ShowTreatment comes before the wait because it sets `propsValid_` again; otherwise the wait's
// condition would already be true and the loop would never rest.
engine::Task spaController::StartWash() {
  auto* own = gameObject().GetComponent<engine::SpriteRenderer>();
  for (;;) {
    ShowTreatment(own);
    if (isWash) {
      co_await engine::NextFrame();
    } else {
      // An empty place's props stay as they are until a treatment begins or something else
      // changes one of them; the test runs at the task's turn, where the loop's would.
      co_await engine::NextFrameUntil(
          [this] { return isWash || !propsValid_ || FloorTraits::Of(stage).prop != propsFor_; },
          isWash, propsValid_, stage);
    }
  }
}

void spaController::PutProps(engine::SpriteRenderer* own, FloorTraits::Prop prop) {
  using Prop = FloorTraits::Prop;
  // Within a treatment only the lamp's start and the bar's fill change from frame to frame; the
  // rest is put in the same order as the whole set, which is put when it may have changed.
  const bool whole = !propsValid_ || propsWash_ != isWash || propsFor_ != prop;
  // Stored only after `whole` is worked out: any earlier, the comparison would see the new values
  // and no full pass would run.
  propsValid_ = true;
  propsWash_ = isWash;
  propsFor_ = prop;
  if (isWash) {
    if (whole && prop == Prop::TeaCups) SetShown(cups.Get(), true);
    if (prop == Prop::SolariumLid) {
      if (washTime < 1) StartTask(TurnLight());
      if (own && whole) {
        if (own->sprite != closedSolarium) own->sprite = closedSolarium;
        // Raised from 4 to 8 so that the closed lid covers the visitor; the empty place goes back
        // to 4.
        own->sortingOrder = 8;
      }
    }
    if (whole) {
      if (prop == Prop::ShowerWater)
        for (auto& part : showerPart) SetShown(part.Get(), true);
      SetShown(ObjectOf(barBg), true);
      SetShown(ObjectOf(bar), true);
    }
    // Full at 9, where Update stops counting; 4.5 gives half a bar.
    if (engine::Image* fill = bar.Get()) fill->SetFillAmount(washTime / 9);
  } else if (whole) {
    if (prop == Prop::ShowerWater)
      for (auto& part : showerPart) SetShown(part.Get(), false);
    if (prop == Prop::SolariumLid) {
      SetShown(lamp.Get(), false);
      if (own) {
        if (own->sprite != openSolarium) own->sprite = openSolarium;
        own->sortingOrder = 4;
      }
    }
    if (prop == Prop::TeaCups) SetShown(cups.Get(), false);
    SetShown(ObjectOf(barBg), false);
    SetShown(ObjectOf(bar), false);
  }
}

// Lights the lamp after a delay during which the treatment may end. Clearing `propsValid_` forces
// a full pass: an empty place hides the lamp again, while a running treatment leaves it lit, since
// only the empty branch touches it.
engine::Task spaController::TurnLight() {
  DebugLine(Name("TurnLight"));
  co_await engine::Seconds(0.3f);
  SetShown(lamp.Get(), true);
  propsValid_ = false;  // off again with the next frame's props when the treatment ended
}
