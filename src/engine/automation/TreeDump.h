#pragma once

#include <string>

namespace engine {

class GameObject;

// The subtree as one line of JSON: each node's "name", "active" (in the hierarchy), "text" (a
// label's text as set, markup included), "sprite" (a sprite's name) and "children" in order.
std::string DumpTree(const GameObject& root);

}  // namespace engine
