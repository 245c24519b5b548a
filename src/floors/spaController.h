#pragma once

#include <array>
#include <string>
#include <vector>

#include "diag/DebugSwitch.h"
#include "engine/BoxCollider2D.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "engine/Watched.h"
#include "floors/FloorTraits.h"

class bubleScript;
class stageController;

// One treatment place of a floor (a tub, a bench, a lane...). It is free (listed in its floor's
// free places) or taken by one visitor; while the visitor is treated it runs a clock from the
// floor's start value up to 9 seconds, and the visitor leaves when the clock reaches 9. Taps add
// 2.5 seconds; a tap that takes the clock past 8.5 ends the treatment at once and, on a staffed
// floor, pays the floor's tip. Every frame it advances the clock and drives its props and its
// progress bar, which shows the clock on the place for the whole treatment, so that a tap is
// seen to push it on; a tap that hurries the treatment also gives a short sparkle. The props are
// put again only when the treatment begins or ends or something else changed one of them; an
// empty place's task only looks for that.
class spaController : public engine::Component, public DebugSwitch {
  // What the frames read of every place comes first, in a few cache lines.

  // What the props were last put for. Everything that changes a prop outside StartWash (a tap
  // showing the bar, the lamp's timer) clears `propsValid_`, so the next frame puts them all.
  bool propsWash_ = false;
  FloorTraits::Prop propsFor_ = FloorTraits::Prop::None;
  engine::Watched<bool> propsValid_ = false;

 public:
  float washTime = 0;
  engine::Watched<int> stage = 0;
  engine::Watched<bool> isWash = false;
  engine::Ref<engine::Image> barBg, bar;
  engine::Ref<::stageController> stageController;
  int number = 1;  // place number within the floor, from 1; picks the visitor's route
  engine::Ref<engine::Transform> myTransform;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  engine::Ref<engine::ParticleSystem> tapSparkle;  // played by a tap that hurries the treatment
  std::string profitText = "TipsText";
  engine::Ref<engine::RectTransform> profitTextPosition;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GameObject> cups;
  std::vector<engine::Ref<engine::GameObject>> showerPart;
  engine::Ref<engine::GameObject> lamp;
  std::string closedSolarium, openSolarium;
  engine::Ref<bubleScript> buble1, buble2, buble3;
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;

  void TipsTap();
  void TakeTips();
  void EndWash();
  void Reset();
  void OnEvent_StageManSelected();
  void OnEvent_BeginWash(const engine::GameObject& stageman);
  engine::Task StartWash();
  engine::Task TurnLight();

  void Awake() override { myTransform = &transform(); }
  void Start() override;
  void Update() override;
  void OnTap() override { TipsTap(); }

 private:
  // One frame of StartWash: the props and the bar as the treatment stands.
  void ShowTreatment(engine::SpriteRenderer* own);
  // ShowTreatment past the frames that only fill the bar: the props put for `prop`.
  [[gnu::noinline]] void PutProps(engine::SpriteRenderer* own, FloorTraits::Prop prop);
  bool Boosted() const;
  std::string Name(const char* operation) const;
};
