/*
 * Fills the panel records with scene objects and then shows, hides or lays out the panels. LinkAll
 * binds the canvas and calls Link on each record, which finds its root and animator by the panel's
 * name and sends a Binder through VisitElements for the rest. The layout and scale tools work on
 * the bound roots, so they do nothing useful before linking; a record without a root is skipped.
 */
#include "ui/GeneratedUI.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "ui/CollectorScript.h"
#include "ui/GenericUI.h"

namespace {

// Binds each element to the first object of its name below the panel.
class Binder : public GeneratedUI::ElementVisitor {
 public:
  // Keeps a reference and a view, not copies, so the collector and the panel name must outlive the
  // binder. Link makes it as a local for one visit.
  Binder(CollectorScript& collector, std::string_view panel)
      : collector_(collector), panel_(panel) {}
  void operator()(engine::Ref<engine::GameObject>& f, std::string_view scene,
                  std::string_view field) override {
    collector_.InitPropertyWhereAnyParentIs(f, scene, panel_);
    Report(static_cast<bool>(f), field);
  }
  void operator()(engine::Ref<engine::Image>& f, std::string_view scene,
                  std::string_view field) override {
    Bind(f, scene, field);
  }
  void operator()(engine::Ref<engine::Button>& f, std::string_view scene,
                  std::string_view field) override {
    Bind(f, scene, field);
  }
  void operator()(engine::Ref<engine::Text>& f, std::string_view scene,
                  std::string_view field) override {
    Bind(f, scene, field);
  }

 private:
  template <class T>
  void Bind(engine::Ref<T>& f, std::string_view scene, std::string_view field) {
    collector_.InitPropertyWhereAnyParentIs(f, scene, panel_);
    Report(static_cast<bool>(f), field);
  }
  // Runs after the binding attempt, so a field that was bound earlier counts as found. The line
  // carries the C++ field name, not the scene name that was searched.
  static void Report(bool bound, std::string_view field) {
    if (!bound) engine::Log::Info("Cant init " + std::string(field));
  }

  CollectorScript& collector_;
  std::string_view panel_;
};

void PlaceAtLocal(engine::GameObject& o, engine::Vector3 p) {
  // A UI element's place is its anchored position; its Transform position is kept in step for
  // code that reads the plain transform.
  if (engine::RectTransform* rt = o.rectTransform()) rt->SetAnchoredPosition(p.xy());
  o.transform().SetLocalPosition(p);
}

// Scales the child rather than the root, so the root's own scale stays as it is. A missing root or
// first child means nothing happens.
void ScaleFirstChild(GeneratedUI::PanelRecord* record, engine::Vector3 scale) {
  engine::GameObject* root = record->current.Get();
  if (engine::GameObject* first = root ? root->GetChild(0) : nullptr)
    first->transform().SetLocalScale(scale);
}

}  // namespace

// A missing root or animator is logged and the elements are still tried, since they are searched
// by the panel's name and not through `current`.
void GeneratedUI::PanelRecord::Link(CollectorScript& collector) {
  collector.InitProperty(current, panelName_);
  if (!current) engine::Log::Info("Cant init current panel");
  collector.InitProperty(currentAnimator, panelName_);
  if (!currentAnimator) engine::Log::Info(std::string(panelName_) + ": No panel animator found");
  Binder binder(collector, panelName_);
  VisitElements(binder);
}

void GeneratedUI::PanelRecord::SetPanelActive(bool value, bool isInstant) {
  engine::Animator* animator = currentAnimator.Get();
  if (!animator) {
    // isInstant plays no part here: the scale takes effect at once either way.
    ScaleFirstChild(this, value ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0});
    return;
  }
  if (value) {
    GenericUI::Show(animator);
    return;
  }
  GenericUI::Hide(animator);
  // Must follow Hide, so that the jump to the rest state is the last order the animator gets.
  if (isInstant) animator->Play("Idle");
}

// The order here sets both the linking order and the slots of PositionEditorOnly. A record left
// out would be neither linked, placed nor scaled. The pointers lead to members of this object and
// last as long as it does.
std::vector<GeneratedUI::PanelRecord*> GeneratedUI::Panels() {
  return {&titlePanel,           &sideBoostButtonPanel,
          &housePanel1,          &housePanel2,
          &flyBonusPanel,        &shadowPanel,
          &upgradePanel,         &levelUpPanel,
          &spaUpgradePanel,      &offlineRewardPanel,
          &houseRewardPanel,     &flyRewardPanel,
          &openStagePanel,       &handPanel,
          &openStageButtonPanel, &rouletteGamePanel,
          &rouletteWinPanel,     &timeGiftPanel,
          &bestDealPanel,        &diamondsTimeRewardPanel,
          &storePanel,           &locationPanel};
}

void GeneratedUI::LinkAll() {
  CollectorScript* collector = CollectorScript::Instance();
  if (!collector) {
    engine::Log::Warning("GeneratedUI: no CollectorScript in the scene; the panels stay unbound");
    return;
  }
  LinkAll(*collector);
}

void GeneratedUI::LinkAll(CollectorScript& collector) {
  collector.InitProperty(canvas, "MainCanvas");
  if (!canvas) engine::Log::Info("Cant init canvas");
  for (PanelRecord* record : Panels()) record->Link(collector);
}

void GeneratedUI::PositionGameReady() {
  for (PanelRecord* record : Panels())
    if (engine::GameObject* root = record->current.Get()) PlaceAtLocal(*root, {0, 0, 0});
}

void GeneratedUI::PositionEditorOnly() {
  engine::Camera* camera = engine::Camera::Main(scene());
  engine::GameObject* canvasObject = canvas.Get();
  float scale = canvasObject ? canvasObject->transform().lossyScale().x : 1.0f;
  // A zero scale would make the division below meaningless, so nothing moves.
  if (!camera || scale == 0) return;
  // With 1080 pixels and a canvas scale of 0.5 the step is 2160: the first panel lands at x =
  // 2160, the second at 4320.
  float step = static_cast<float>(camera->pixelWidth()) / scale;
  int i = 1;
  for (PanelRecord* record : Panels()) {
    if (engine::GameObject* root = record->current.Get())
      PlaceAtLocal(*root, {static_cast<float>(i) * step, 0, 0});
    // Counts panels without a root as well, so the others keep their slots.
    ++i;
  }
}

void GeneratedUI::ShowAllUI() {
  for (PanelRecord* record : Panels()) ScaleFirstChild(record, {1, 1, 1});
}

void GeneratedUI::HideAllUI() {
  for (PanelRecord* record : Panels()) ScaleFirstChild(record, {0, 0, 1});
}
