#pragma once

#include <cstdint>

#include "engine/Component.h"

// Marks its object as one the named-object lookup must never hand out: helper objects of tools and
// of the renderer that share names with game objects. Any set bit hides the object. No hooks.
class HideFlags : public engine::Component {
 public:
  enum Flag : uint32_t {
    kHideInTree = 1,   // not listed by editing tools
    kNotSaved = 2,     // built at run time, never written out
    kNotEditable = 4,  // not to be changed by tools
  };
  uint32_t flags = kHideInTree;

  bool hidden() const { return flags != 0; }
};
