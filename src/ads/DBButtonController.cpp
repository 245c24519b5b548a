/*
 * Turns a long press into a drag. OnPointerDown schedules the switch to drag mode, OnDrag moves
 * the rectangle only after that switch, and OnPointerUp cancels a pending switch or ends the drag;
 * _isDrag carries the mode between them.
 */
#include "ads/DBButtonController.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

void DBButtonController::Awake() {
  _bt = gameObject().GetComponent<engine::Button>();
  _draggingPlane = gameObject().rectTransform();
}

void DBButtonController::OnPointerDown() {
  CancelInvokes();
  Invoke(kHoldSeconds, [this] {
    _isDrag = true;
    if (engine::Button* b = _bt.Get()) b->interactable = false;
    transform().SetLocalScale({kDragScale, kDragScale, 1});
  });
}

void DBButtonController::OnDrag(engine::Vector2 canvasPoint) {
  if (!_isDrag) return;
  engine::RectTransform* rect = _draggingPlane.Get();
  engine::GameObject* parent = gameObject().parent();
  engine::RectTransform* parentRect = parent ? parent->rectTransform() : nullptr;
  if (!rect || !parentRect) return;
  // The pivot goes under the pointer: its offset from the anchors' reference point in the parent.
  engine::Rect parentCanvas = parentRect->CanvasRect();
  // With both anchors at 0.5 and a parent starting at x 0 and 1000 wide, the reference is 500, so
  // a pointer at 620 gives an anchored x of 120.
  engine::Vector2 anchorRef{
      parentCanvas.x + parentCanvas.width * (rect->anchorMin().x + rect->anchorMax().x) / 2,
      parentCanvas.y + parentCanvas.height * (rect->anchorMin().y + rect->anchorMax().y) / 2};
  rect->SetAnchoredPosition(canvasPoint - anchorRef);
}

void DBButtonController::OnPointerUp() {
  CancelInvokes();
  if (!_isDrag) return;
  transform().SetLocalScale({1, 1, 1});
  _isDrag = false;
  Invoke(0.1f, [this] {
    if (engine::Button* b = _bt.Get()) b->interactable = true;
  });
}
