#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace scene {

// Builds the interface of the main scene from assets/scene/panels.json: the named-object collector
// ("CollectorScript"), the canvas "MainCanvas" (720 × 1280) with its safe-area container, and the
// 22 catalogue panels with every element, picture, text and animation state machine the table
// gives, plus the settings drop-down's behaviour on the title panel. Runs inside the scene's build
// batch, so nothing wakes before the whole tree exists; the UI manager binds the catalogue when it
// wakes. A missing or malformed table is one logged line and leaves the canvas empty.
//
// The table: "palette" (colour names for "$name" colours), "canvas" ({name, size, container}),
// "groups" (plain containers beside the panels), "drawOrder" (the container's children, back to
// front) and "panels", in the catalogue's declared order (the creation order decides which object
// a name lookup finds first). A panel: name, optional parent group, optional "animator" and
// "panelBase", and its "elements". Its root stretches over the container; its first child "Body"
// holds the elements (what showing and hiding by scale acts on). An element: name, kind ("object",
// "image", "button" = an image with a Button, "text"), "rect" ({anchor | anchorMin, anchorMax;
// size; pos; pivot} or {stretch: [left, bottom, right, top]}), and as it needs: sprite, color,
// raycast, fill, preserveAspect, text, fontSize, align, bold, outline, bestFit, interactable,
// active, rotation, scale, animator ({kind: show | panel | pulse | attention | appear, bool,
// open}), canvasGroup, scroll ({content, horizontal, vertical}) and children.
//
// The side buttons (the spa upgrades, the daily rewards, the time gift and roulette, the location
// map) start inactive, so no button leads nowhere; each feature shows its own by its unlock rules.
void BuildPanels(engine::Scene& scene);
// Builds from a table given as text (tests, tools); false when it cannot be read.
bool BuildPanelsFrom(engine::Scene& scene, std::string_view json);

// Builds more panels into the built canvas, from a table of the same form as the main one (its
// "panels", each may name the sibling it is drawn just above with "after"; colours come from the
// main table's palette and the table's own). Features with panels outside the catalogue use it.
// False, with a logged line, when the table cannot be read or there is no canvas.
bool AddPanelsFrom(engine::Scene& scene, std::string_view json);

// The dimming overlay: the image "Shadow" of the panel "ShadowPanel" (inactive until shown).
engine::GameObject* DimmingOverlay(const engine::Scene& scene);

}  // namespace scene
