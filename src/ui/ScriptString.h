#pragma once

#include "ui/ScriptRefString.h"

// A ScriptRefString that reads its component as a T.
template <class T>
class ScriptString : public ScriptRefString {
 public:
  ScriptString() = default;
  explicit ScriptString(const ScriptRefString& from) {
    m_nameOfObject = from.m_nameOfObject;
    m_value = from.m_value;
  }
  T* Value() const { return ScriptRefString::Value<T>(); }
  std::string_view ToString() const override { return "ScriptString"; }
};
