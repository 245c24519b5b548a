#include "engine/PointerEventRelay.h"

#include <utility>

namespace engine {

Event<>& PointerEventRelay::Entry(EntryType type) {
  switch (type) {
    case EntryType::PointerDown:
      return onPointerDown;
    case EntryType::PointerUp:
      return onPointerUp;
    case EntryType::PointerClick:
      break;
  }
  return onPointerClick;
}

int PointerEventRelay::AddEntry(EntryType type, std::function<void()> callback) {
  return Entry(type).AddListener(std::move(callback));
}

bool PointerEventRelay::RemoveEntry(EntryType type, int id) {
  return Entry(type).RemoveListener(id);
}

void PointerEventRelay::ClearEntries() {
  onPointerDown.RemoveAllListeners();
  onPointerUp.RemoveAllListeners();
  onPointerClick.RemoveAllListeners();
}

void PointerEventRelay::NotifyPointerDown() {
  if (isActiveAndEnabled() && !destroyRequested()) onPointerDown.Invoke();
}

void PointerEventRelay::NotifyPointerUp() {
  // The finger that pressed may come up after the object went inactive: still tell a live relay,
  // so that press and release stay paired for its listeners.
  if (enabled() && !destroyRequested()) onPointerUp.Invoke();
}

void PointerEventRelay::NotifyPointerClick() {
  if (isActiveAndEnabled() && !destroyRequested()) onPointerClick.Invoke();
}

}  // namespace engine
