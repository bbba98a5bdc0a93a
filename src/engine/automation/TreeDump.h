#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Where a design rectangle is on the window.
using WindowRectOf = std::function<Rect(const Rect& design)>;

// The subtree as one line of JSON: each node's "name", "active" (in the hierarchy), "text" (a
// label's text as set, markup included), "sprite" (a sprite's name), with `windowRect` "rect"
// ([x, y, width, height] on the window, whole pixels) and, for a button whose touch area is
// larger than its box, "touch" (the same for that area), and "children" in order.
std::string DumpTree(const GameObject& root, const WindowRectOf& windowRect = {});

}  // namespace engine
