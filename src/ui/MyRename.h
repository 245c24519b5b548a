#pragma once

#include <string>

#include "engine/Component.h"

// Numbers the objects below its own: an editing tool. Rename gives every descendant, in depth-first
// order, the name "{nameTemplete} ({n})" with n = 1, 2, 3 ...; the object itself keeps its name.
class MyRename : public engine::Component {
 public:
  std::string nameTemplete;

  void Rename();
};
