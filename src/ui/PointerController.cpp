/*
 * Passes pointer releases from the object's relay on to Callback, from Awake until OnDestroy.
 */
#include "ui/PointerController.h"

#include "engine/GameObject.h"
#include "engine/PointerEventRelay.h"

void PointerController::Awake() {
  auto* relay = gameObject().GetComponent<engine::PointerEventRelay>();
  if (!relay) relay = &gameObject().AddComponent<engine::PointerEventRelay>();
  engine::Ref<PointerController> self = this;
  // The returned id is kept because OnDestroy needs it to remove this entry.
  entry_ = relay->AddEntry(engine::PointerEventRelay::EntryType::PointerUp, [self] {
    if (PointerController* p = self.Get()) p->Callback.Invoke();
  });
}

void PointerController::OnDestroy() {
  // Looked up again, since the relay may no longer be there.
  if (auto* relay = gameObject().GetComponent<engine::PointerEventRelay>())
    relay->RemoveEntry(engine::PointerEventRelay::EntryType::PointerUp, entry_);
}
