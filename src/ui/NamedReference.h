#pragma once

#include <string>
#include <string_view>

#include "engine/GameObject.h"

// A reference field that remembers the name of the object it points to, so that tools can find
// the object again after the reference was lost (or fill it in another scene). The walkers of
// DataTypes reach every such field of a component through this interface.
class NamedReference {
 public:
  virtual ~NamedReference() = default;

  std::string m_nameOfObject;

  // Remembers the held object's name; keeps the remembered name when nothing is held.
  virtual void SaveName() = 0;
  // Each fills an empty reference from the remembered name (nothing when the name is empty): by the
  // name alone, by the name under a root named rootName, or under an ancestor named parentName.
  virtual void LoadByName() = 0;
  virtual void LoadByRootChildName(std::string_view rootName) = 0;
  virtual void LoadByParentChildName(std::string_view parentName) = 0;

  // The object the reference points to (the component's object for a component), or null.
  virtual engine::GameObject* HeldObject() const = 0;
  // The reference's text form for tool logs: its class name.
  virtual std::string_view ToString() const = 0;
};
