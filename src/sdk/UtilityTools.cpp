/*
 * Tells phones from other players, finds objects and files by name, and hooks button releases.
 * BindRelease looks up its target through GetObject, so both follow the same search order.
 */
#include "sdk/UtilityTools.h"

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PointerEventRelay.h"
#include "engine/Resources.h"
#include "platform/OutsideServices.h"
#include "platform/PlatformInfo.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"

// Asks the existing agent first, then the active scene's services. It goes through Instance
// because Veltrix::Agent would create an agent just to answer.
bool UtilityTools::isSupportedPlayer() {
  const platform::PlatformInfo* info = nullptr;
  if (VeltrixAgent* agent = VeltrixAgent::Instance()) {
    info = &agent->services().platformInfo();
  } else if (engine::Scene* scene = engine::Scene::Active()) {
    if (const auto* outside = scene->Service<platform::OutsideServices>())
      info = outside->platformInfo;
  }
  if (!info) return false;
  return info->kind() == platform::PlatformKind::Android ||
         info->kind() == platform::PlatformKind::Ios;
}

engine::GameObject* UtilityTools::GetObject(engine::GameObject* root, std::string_view name) {
  return root ? root->FindInChildren(name) : nullptr;
}

bool UtilityTools::BindRelease(engine::GameObject* root, std::string_view name,
                               std::function<void()> callback) {
  engine::GameObject* target = GetObject(root, name);
  if (!target) {
    engine::Log::Error(Veltrix::Tag() + "): " + (root ? root->name() : std::string("(none)")) +
                       " has no " + std::string(name) + ".");
    return false;
  }
  auto* relay = target->GetComponent<engine::PointerEventRelay>();
  // An object that already has a relay gets a new entry on it instead of a second relay.
  if (!relay) relay = &target->AddComponent<engine::PointerEventRelay>();
  relay->AddEntry(engine::PointerEventRelay::EntryType::PointerUp, std::move(callback));
  return true;
}

std::string UtilityTools::FindFile(std::string_view name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path root = engine::Resources::AssetsRoot();
  // Folders that deny access are skipped; another error ends the search with an empty result. The
  // iteration order is unspecified, so among files of the same name the one returned is not fixed.
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
  if (ec) return {};
  for (fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return {};
    // With the root "/game/Assets", a match at "/game/Assets/ui/a.json" is returned as
    // "Assets/ui/a.json".
    if (it->is_regular_file(ec) && it->path().filename() == name)
      return (root.filename() / fs::relative(it->path(), root, ec)).string();
  }
  return {};
}
