#pragma once

#include "engine/Scene.h"
#include "scene/GameServices.h"

namespace scene {

// The build index of the main scene in the scene list.
inline constexpr int kMainScene = 0;

// Registers the main scene, its sorting layers and the templates its objects instantiate, and
// hands the services to the scene. LoadScene(kMainScene) then builds it.
void RegisterMainScene(engine::Scene& scene, const GameServices& services);

// Builds the main scene's objects, in the order their creation-time work needs: the record loader
// first, then the game-wide singletons, the canvas and panels, the floors and the rest.
void BuildMainScene(engine::Scene& scene);

}  // namespace scene
