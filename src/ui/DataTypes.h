#pragma once

#include <string>
#include <string_view>

#include "ui/Walkable.h"

// Tools that walk every typed reference of an object (through lists and nested records) and save,
// reload or rename them in one go; each step is logged. For editing and start-up, not per frame.
class DataTypes {
 public:
  // Remembers the held object's name in every reference ("{0} SaveName").
  static void GetNamesAll(Walkable& owner);
  // Fills every reference from its remembered name ("{0} LoadByName").
  static void FindByNamesAll(Walkable& owner);
  // The same, below a root: rootName, or nameOfOwner when rootName is empty.
  static void FindByRootNamesChildren(std::string_view nameOfOwner, Walkable& owner,
                                      std::string_view rootName);
  // The same, below an ancestor chosen like the root above.
  static void FindByParentNamesChildren(std::string_view nameOfOwner, Walkable& owner,
                                        std::string_view parentName);
  // Renames the object of every bound reference after its field ("m_closeButton" names it
  // "CloseButton"; in list element k the name gains " (k)"), remembers the name and reloads.
  static void RenameObjectsLikeScriptNames(Walkable& owner, std::string_view forListOnly);

  // The object name built from a field name: every "m_" removed, the suffix appended, one leading
  // "_" dropped, the first letter in upper case.
  static std::string NameFromField(std::string_view fieldName, std::string_view forListOnly);
};
