#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

// Hands the pointer events of its object to listeners: press (a finger goes down on the object or
// on a child that has no handler of its own), release (that finger comes up, wherever it is) and
// click (it comes up over the same object it went down on, without having dragged a scroll view or
// a slider). The input step calls the Notify functions; the relay has no hooks of its own, and a
// disabled relay or one on an inactive object passes nothing on.
class PointerEventRelay : public Component {
 public:
  enum class EntryType { PointerDown, PointerUp, PointerClick };

  Event<> onPointerDown;
  Event<> onPointerUp;
  Event<> onPointerClick;

  Event<>& Entry(EntryType type);
  // An entry for `type`; returns an id for RemoveEntry (0 for an empty function).
  int AddEntry(EntryType type, std::function<void()> callback);
  bool RemoveEntry(EntryType type, int id);
  void ClearEntries();

  void NotifyPointerDown();
  void NotifyPointerUp();
  void NotifyPointerClick();
};

}  // namespace engine
