#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

// A named on/off switch for a component's diagnostic prints, which may be registered with the
// scene's DLog. Owned by its component through a shared_ptr: the DLog registry shares it, so an
// entry stays valid after its component is gone until the registry's next clean-up removes it.
class DLogValue {
 public:
  DLogValue(std::string scriptName, bool defaultDebugValue)
      : name(std::move(scriptName)), debug(defaultDebugValue) {}

  std::string name;
  bool debug = false;
  engine::Ref<engine::Component> m_linkedComponent;
  bool m_isAuto = false;
  std::string nameOfComponent;
  std::string typeName;

  const std::string& NameOfComponent() const { return nameOfComponent; }
  const std::string& TypeName() const { return typeName; }

  // The value is the shared_ptr the owner keeps; the registry shares it.
  static void Register(const std::shared_ptr<DLogValue>& value, const std::string& _name);
  static void RegisterAuto(const std::shared_ptr<DLogValue>& value, engine::Component& _this);
  static void Unregister(const std::shared_ptr<DLogValue>& value);
  bool IsAuto() const { return m_isAuto; }
};
