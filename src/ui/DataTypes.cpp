/*
 * Applies one operation to each typed reference that an object reports through WalkedFields(),
 * going down into lists and nested records. The save and load tools differ in the step they hand
 * to Walk, which sends each field to WalkField; a nested record comes back through a callback that
 * starts the same tool again on it. Renaming has its own recursion in RenameField, since it also
 * works with field names and list positions. No state is kept between calls.
 */
#include "ui/DataTypes.h"

#include <functional>

#include "engine/Log.h"

namespace {

using Step = std::function<void(NamedReference&)>;

// The shared walk of the save and load tools: `step` on each reference, logged as
// "{text} {action}"; lists and nested records are walked through; anything else is logged as
// ignored. `nested` walks a nested record (the root and parent tools pass their root down).
void Walk(Walkable& owner, std::string_view action, std::string_view ignored, const Step& step,
          const std::function<void(Walkable&)>& nested);

// `kind` decides which member is read, so a Reference field must have `reference` set and a Nested
// field must have `nested` set. List elements recurse with the same step, so a list of lists
// works, and an empty list logs just its own line.
void WalkField(WalkedField& f, std::string_view action, std::string_view ignored, const Step& step,
               const std::function<void(Walkable&)>& nested) {
  switch (f.kind) {
    case WalkedField::Kind::Reference:
      engine::Log::Info(std::string(f.reference->ToString()) + " " + std::string(action));
      step(*f.reference);
      break;
    case WalkedField::Kind::List:
      engine::Log::Info("ListExtraction " + f.typeName);
      for (WalkedField& e : f.elements) WalkField(e, action, ignored, step, nested);
      break;
    case WalkedField::Kind::Nested:
      engine::Log::Info("SerializableClassExtraction " + f.typeName);
      nested(*f.nested);
      break;
    case WalkedField::Kind::Other:
      engine::Log::Info((f.typeName.empty() ? std::string("???") : f.typeName) + " " +
                        std::string(ignored));
      break;
  }
}

void Walk(Walkable& owner, std::string_view action, std::string_view ignored, const Step& step,
          const std::function<void(Walkable&)>& nested) {
  for (WalkedField& f : owner.WalkedFields()) WalkField(f, action, ignored, step, nested);
}

void RenameField(WalkedField& f, std::string_view forListOnly) {
  switch (f.kind) {
    case WalkedField::Kind::Reference: {
      engine::GameObject* o = f.reference->HeldObject();
      // An empty reference leaves the switch with `break` and reaches the "IgnoredRename" line at
      // the end; handled fields leave with `return` and skip it.
      if (!o) break;
      std::string name = DataTypes::NameFromField(f.name, forListOnly);
      engine::Log::Info(name);
      // The object and the remembered name both change before LoadByName runs, so the reload
      // searches for the name the object now has.
      o->SetName(name);
      f.reference->m_nameOfObject = name;
      f.reference->LoadByName();
      return;
    }
    case WalkedField::Kind::List:
      for (size_t k = 0; k < f.elements.size(); ++k) {
        // The suffix comes from this list alone: in a list inside a list the inner index replaces
        // the outer one. Element 2 gets " (2)", and a nested record there passes it on to its own
        // reference fields.
        std::string suffix = " (" + std::to_string(k) + ")";
        WalkedField& e = f.elements[k];
        if (e.kind == WalkedField::Kind::Nested)
          DataTypes::RenameObjectsLikeScriptNames(*e.nested, suffix);
        else
          RenameField(e, suffix);
      }
      return;
    case WalkedField::Kind::Nested:
      DataTypes::RenameObjectsLikeScriptNames(*f.nested, "");
      return;
    case WalkedField::Kind::Other:
      break;
  }
  // An empty reference, or a value of no reference kind.
  std::string type =
      f.kind == WalkedField::Kind::Reference ? std::string(f.reference->ToString()) : f.typeName;
  engine::Log::Info((type.empty() ? std::string("???") : type) + " IgnoredRename");
}

}  // namespace

void DataTypes::GetNamesAll(Walkable& owner) {
  Walk(
      owner, "SaveName", "IgnoredSave", [](NamedReference& r) { r.SaveName(); },
      [](Walkable& w) { GetNamesAll(w); });
}

void DataTypes::FindByNamesAll(Walkable& owner) {
  Walk(
      owner, "LoadByName", "IgnoredLoad", [](NamedReference& r) { r.LoadByName(); },
      [](Walkable& w) { FindByNamesAll(w); });
}

void DataTypes::FindByRootNamesChildren(std::string_view nameOfOwner, Walkable& owner,
                                        std::string_view rootName) {
  // The choice is copied into a string that outlives the walk, because the lambdas hold it by
  // reference. Nested records get it as nameOfOwner with an empty rootName, which selects the same
  // root again at any depth.
  std::string root(rootName.empty() ? nameOfOwner : rootName);
  Walk(
      owner, "LoadByRootChildName", "IgnoredLoad",
      [&root](NamedReference& r) { r.LoadByRootChildName(root); },
      [&root](Walkable& w) { FindByRootNamesChildren(root, w, ""); });
}

void DataTypes::FindByParentNamesChildren(std::string_view nameOfOwner, Walkable& owner,
                                          std::string_view parentName) {
  std::string parent(parentName.empty() ? nameOfOwner : parentName);
  Walk(
      owner, "LoadByParentChildName", "IgnoredLoad",
      [&parent](NamedReference& r) { r.LoadByParentChildName(parent); },
      [&parent](Walkable& w) { FindByParentNamesChildren(parent, w, ""); });
}

void DataTypes::RenameObjectsLikeScriptNames(Walkable& owner, std::string_view forListOnly) {
  for (WalkedField& f : owner.WalkedFields()) RenameField(f, forListOnly);
}

std::string DataTypes::NameFromField(std::string_view fieldName, std::string_view forListOnly) {
  std::string name(fieldName);
  // The search restarts after each removal, so a "m_" formed by an earlier removal goes too:
  // "mm__x" becomes "m_x", then "x", and finally "X".
  for (size_t at; (at = name.find("m_")) != std::string::npos;) name.erase(at, 2);
  name += forListOnly;
  if (!name.empty() && name.front() == '_') name.erase(0, 1);
  if (!name.empty() && name.front() >= 'a' && name.front() <= 'z')
    name.front() = static_cast<char>(name.front() - 'a' + 'A');
  return name;
}
