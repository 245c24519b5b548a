/*
 * Fades the single no-connection window in and out. Awake makes it transparent and sets _toShow,
 * and Update then raises the opacity to 1. Releasing the button sets _toClose, after which Update
 * lowers the opacity and destroys the window.
 */
#include "sdk/NoConnectionWindow.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "sdk/UtilityTools.h"

void NoConnectionWindow::AddWindow() {
  if (instance()) return;
  engine::Scene* scene = engine::Scene::Active();
  if (!scene) return;
  if (engine::GameObject* window = scene->Instantiate("NetConnectionWindow"))
    window->SetName("NoConnectionWindow");
}

void NoConnectionWindow::Awake() {
  _group = gameObject().GetComponent<engine::CanvasGroup>();
  if (!_group) _group = &gameObject().AddComponent<engine::CanvasGroup>();
  Register(*this);
  _group->SetAlpha(0);
  _toShow = true;
  engine::Ref<NoConnectionWindow> self = this;
  UtilityTools::BindRelease(&gameObject(), "GN_PlayButton", [self] {
    if (NoConnectionWindow* window = self.Get()) window->CloseWindow();
  });
}

void NoConnectionWindow::CloseWindow() {
  if (engine::CanvasGroup* group = _group.Get()) group->interactable = false;
  _toClose = true;
}

void NoConnectionWindow::Update() {
  engine::CanvasGroup* group = _group.Get();
  if (!group) return;
  float step = 10 * time().deltaTime;
  // Closing is tested first, so a press during the fade-in turns it round from the opacity
  // reached; a 0.02 s frame moves it by 0.2.
  if (_toClose) {
    group->SetAlpha(group->alpha() - step);
    if (group->alpha() <= 0) {
      _toClose = false;
      gameObject().SetActive(false);
      // This empties the slot AddWindow tests, so a new window can be created from here on.
      Deregister(*this);
      engine::GameObject* parent = gameObject().parent();
      scene().Destroy(parent ? *parent : gameObject());
    }
  } else if (_toShow) {
    group->SetAlpha(group->alpha() + step);
    if (group->alpha() >= 1) _toShow = false;
  }
}
