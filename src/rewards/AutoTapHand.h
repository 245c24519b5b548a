#pragma once

#include "engine/Component.h"

// Marks a tapping hand of the auto-tap boost (one over every treatment place); it has no
// behaviour of its own: the hand's picture and its tapping motion are scene objects.
class AutoTapHand : public engine::Component {};
