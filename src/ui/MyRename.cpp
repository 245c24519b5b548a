/*
 * Lists the whole tree first, then renames from the list.
 */
#include "ui/MyRename.h"

#include <vector>

#include "engine/GameObject.h"

namespace {

void DepthFirst(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
  out.push_back(&o);
  for (engine::GameObject* child : o.children()) DepthFirst(*child, out);
}

}  // namespace

void MyRename::Rename() {
  std::vector<engine::GameObject*> tree;
  DepthFirst(gameObject(), tree);
  // Entry 0 is the object itself, hence the start at 1. Children A (holding B) and C become 1, 3
  // and B 2.
  for (size_t i = 1; i < tree.size(); ++i)
    tree[i]->SetName(nameTemplete + " (" + std::to_string(i) + ")");
}
