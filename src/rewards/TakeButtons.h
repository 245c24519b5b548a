#pragma once

#include "engine/Button.h"
#include "engine/Ref.h"
#include "rewards/SteppedActions.h"
#include "ui/ElementState.h"

// The two take buttons of a won reward panel. The doubled take (behind an advertisement) shows at
// once and usable; the plain take joins it two seconds of game time later, if the doubled one
// still shows by then, so the advertised offer is the first the player sees.
struct TakeButtons {
  static constexpr float kPlainTakeDelay = 2;

  // `takeX2` and `take` are the owner's button fields, read again when the delay ends; nothing
  // happens then if the owner is gone.
  template <class T>
  static void OfferDoubledFirst(T& owner, engine::Ref<engine::Button> T::*takeX2,
                                engine::Ref<engine::Button> T::*take) {
    element::SetShown(owner.*takeX2, true);
    element::SetShown(owner.*take, false);
    element::SetInteractable(owner.*takeX2, true);
    engine::Ref<T> self(&owner);
    SteppedActions::ExecuteAction(kPlainTakeDelay, [self, takeX2, take] {
      T* o = self.Get();
      if (o && element::Shown(o->*takeX2)) element::SetShown(o->*take, true);
    });
  }
};
