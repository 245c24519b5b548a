#pragma once

#include "engine/Scene.h"

namespace scene {

// Registers the templates the floors instantiate: "Visitor" (twenty skins), "Star" (eight),
// "Employee" (one per floor), the payment labels "ProfitText" (entry fees, on a floor's label
// canvas) and "TipsText" (tips, on its tips canvas), "Walker" (a satisfied client strolling out)
// "Bubble" (one bubble of a tub) and "Shine" (a turning sunburst).
void RegisterFloorTemplates(engine::Scene& scene);

// The label canvases of a floor: the floor's own ("stage" + N + "Canvas") maps 100 canvas units
// to a world unit; the tips canvas holds labels made at 0.0037 of their size, so it magnifies.
inline constexpr float kFloorCanvasScale = 0.01f;
inline constexpr float kTipsCanvasScale = 2.7f;

}  // namespace scene
