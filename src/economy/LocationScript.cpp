/*
 * Switches the view and the income between two houses through a map panel. Creation wires the
 * buttons, and Update then applies the level rules until the second house is reached. Opening the
 * map sends income to the banks; a successful pick moves the camera, closes the map and only then
 * has HouseMoney make that house current and offer its bank. Closing the map takes the same route
 * as a pick, so income always gets a current house again.
 */
#include "economy/LocationScript.h"

#include <string>

#include "ads/RemoteConfig.h"
#include "economy/HouseMoney.h"
#include "economy/UIManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/InputSystem.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "state/Stats.h"
#include "ui/ElementState.h"

namespace {

using element::SetShown;

int SecondSpaLevel() { return RemoteConfig::remoteData.openSecondSpaLevel; }

}  // namespace

void LocationScript::InitSingleton() {
  isButtonEnabled = false;
  mapOpen_ = false;
  if (engine::Camera* cam = engine::Camera::Main(scene())) cameraTr = &cam->transform();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  engine::Ref<LocationScript> self(this);
  // Accepts a null button and skips it; the listener holds a Ref, so a click after this component
  // is gone does nothing.
  auto wire = [&self](engine::Button* b, auto action) {
    if (b)
      b->onClick.AddListener([self, action] {
        if (LocationScript* l = self.Get()) action(*l);
      });
  };
  wire(ui->sideBoostButtonPanel.openLocationButton.Get(), [](LocationScript& l) { l.OpenMap(); });
  wire(ui->locationPanel.house1Button.Get(), [](LocationScript& l) { l.PickHouse(0); });
  wire(ui->locationPanel.house2Button.Get(), [](LocationScript& l) { l.PickHouse(1); });
  if (engine::Image* close = ui->locationPanel.closePanel.Get())
    if (auto* b = close->gameObject().GetComponent<engine::Button>())
      wire(b, [](LocationScript& l) { l.CloseMap(); });
  if (engine::Text* caption = ui->locationPanel.closeText.Get())
    caption->text = "LEVEL " + std::to_string(SecondSpaLevel());
  engine::GameObject* button = ui->sideBoostButtonPanel.openLocation.Get();
  // Decides whether the map may open by itself later. If the second house needs level 10, a start
  // at level 10 sets the flag and Update stays idle, while a start at level 9 leaves Update to
  // open the map on reaching 10.
  if (Stats::getInstanse().lvl < SecondSpaLevel()) {
    SetShown(button, false);
  } else {
    ShowMapButton();
    isButtonEnabled = true;
  }
}

void LocationScript::ShowMapButton() {
  UIManager* ui = UIManager::Instance();
  engine::GameObject* button = ui ? ui->sideBoostButtonPanel.openLocation.Get() : nullptr;
  // Update calls this every frame once the level is high enough; leaving when the button is
  // already active keeps "Show" from restarting each time.
  if (!button || button->activeSelf()) return;
  button->SetActive(true);
  if (auto* anim = button->GetComponent<engine::Animator>()) anim->Play("Show");
}

void LocationScript::Update() {
  if (isButtonEnabled) return;
  int lvl = Stats::getInstanse().lvl;
  if (lvl >= RemoteConfig::remoteData.openMapLevel) ShowMapButton();
  if (lvl >= SecondSpaLevel()) {
    // The player has just reached the second house: the map opens once, by itself.
    isButtonEnabled = true;
    UIManager* ui = UIManager::Instance();
    // Raising the click runs every listener on the button, just as a real press would; OpenMap is
    // called directly only when there is no button.
    if (engine::Button* b = ui ? ui->sideBoostButtonPanel.openLocationButton.Get() : nullptr)
      b->onClick.Invoke();
    else
      OpenMap();
  }
}

void LocationScript::SetScrolling(bool enabled) {
  UIManager* ui = UIManager::Instance();
  engine::Image* view = ui ? ui->locationPanel.scrollView.Get() : nullptr;
  if (auto* scroll = view ? view->gameObject().GetComponent<engine::ScrollRect>() : nullptr)
    scroll->SetEnabled(enabled);
}

void LocationScript::OpenMap() {
  UIManager* ui = UIManager::Instance();
  if (ui) {
    GeneratedUI::LocationPanel& panel = ui->locationPanel;
    panel.SetPanelActive(true, false);
    bool second = Stats::getInstanse().lvl >= SecondSpaLevel();
    if (engine::Image* house = building2.Get()) house->color = second ? colorOn : colorOff;
    // Before the second house is reached the map can be closed; at it the player must pick.
    if (engine::Image* close = panel.closePanel.Get()) SetShown(&close->gameObject(), !second);
    if (engine::Image* lock = panel.locker.Get()) SetShown(&lock->gameObject(), !second);
    if (engine::Image* plate = panel.bg.Get()) SetShown(&plate->gameObject(), !second);
  }
  SetScrolling(true);
  mapOpen_ = true;
  // No house has the id -1, so payments for house 0 and house 1 both miss the direct path in
  // TryAddProfit and collect in their banks.
  if (HouseMoney* banks = HouseMoney::Instance()) banks->currentHouseId = -1;
}

void LocationScript::PickHouse(int houseId) {
  // Refused before anything changes, so the map stays open and income keeps collecting in the
  // banks.
  if (houseId == 1 && Stats::getInstanse().lvl < SecondSpaLevel()) return;
  ChangeLocation(houseId);
  if (UIManager* ui = UIManager::Instance()) ui->locationPanel.SetPanelActive(false, false);
  SetScrolling(false);
  mapOpen_ = false;
  if (HouseMoney* banks = HouseMoney::Instance()) banks->ShowProfit(houseId);
}

// HouseId can hold any number passed to ChangeLocation, so everything except 1 falls back to house
// 0.
void LocationScript::CloseMap() { PickHouse(HouseId == 1 ? 1 : 0); }

void LocationScript::ChangeLocation(int houseId) {
  HouseId = houseId;
  engine::Transform* cam = cameraTr.Get();
  // The range check also protects `houseScroll`, which has just two entries. Without a camera the
  // scroll bounds stay as they were.
  if (!cam || (houseId != 0 && houseId != 1)) return;
  // House 0 puts the camera at x 0 and house 1 at x 13.75; y returns to 0 on each switch, whatever
  // the scroll position was.
  cam->SetPosition({houseId == 0 ? 0.0f : kSecondHouseX, 0, -10});
  if (auto* input = scene().Service<engine::InputSystem>()) {
    const ScrollRange& r = houseScroll[houseId];
    input->SetCameraScrollBounds(r.minY, r.maxY);
  }
}
