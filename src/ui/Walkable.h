#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ui/NamedReference.h"

class Walkable;

// One instance field of an object, as the DataTypes walkers see it: a typed reference, a list, a
// value of a record type declared inside the owner's type, or anything else (named by its type).
struct WalkedField {
  enum class Kind { Reference, List, Nested, Other };
  Kind kind = Kind::Other;
  std::string name;
  NamedReference* reference = nullptr;  // Reference
  Walkable* nested = nullptr;           // Nested
  std::vector<WalkedField> elements;    // List, in order
  std::string typeName;                 // the value's type ("" for an empty value); List: its type

  static WalkedField Reference(std::string name, NamedReference& ref) {
    WalkedField f;
    f.kind = Kind::Reference;
    f.name = std::move(name);
    f.reference = &ref;
    return f;
  }
  static WalkedField Nested(std::string name, Walkable& value);
  static WalkedField Other(std::string name, std::string typeName) {
    WalkedField f;
    f.name = std::move(name);
    f.typeName = std::move(typeName);
    return f;
  }
  // A list of typed references or of nested records.
  template <class E>
  static WalkedField List(std::string name, std::vector<E>& items, std::string elementType);
};

// An object whose instance fields the DataTypes walkers can visit. C++ has no reflection, so each
// such class lists its fields itself, in declaration order (private ones included).
class Walkable {
 public:
  virtual ~Walkable() = default;
  virtual std::string_view WalkedTypeName() const = 0;
  virtual std::vector<WalkedField> WalkedFields() = 0;
};

inline WalkedField WalkedField::Nested(std::string name, Walkable& value) {
  WalkedField f;
  f.kind = Kind::Nested;
  f.name = std::move(name);
  f.nested = &value;
  f.typeName = std::string(value.WalkedTypeName());
  return f;
}

template <class E>
WalkedField WalkedField::List(std::string name, std::vector<E>& items, std::string elementType) {
  WalkedField f;
  f.kind = Kind::List;
  f.typeName = "List<" + elementType + ">";
  for (E& item : items) {
    if constexpr (std::is_base_of_v<NamedReference, E>)
      f.elements.push_back(Reference(name, item));
    else if constexpr (std::is_base_of_v<Walkable, E>)
      f.elements.push_back(Nested(name, item));
    else
      f.elements.push_back(Other(name, elementType));
  }
  f.name = std::move(name);
  return f;
}
