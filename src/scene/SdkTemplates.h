#pragma once

namespace engine {
class Scene;
}

// Registers the SDK's templates with the scene under the names its code instantiates: "Veltrix"
// (the agent), "BannerFon" (the banner backdrop), "NetConnectionWindow" (the no-connection
// window), "Debug/DebugVideoAds" (the test ad screens), "GDPR" (the consent window) and
// "Debug/DebugWindow" (the SDK's debug window). The overlays draw above the game's own canvases.
void RegisterSdkTemplates(engine::Scene& scene);
