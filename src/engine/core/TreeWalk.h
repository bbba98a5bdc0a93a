#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// What a tree walk's visitor asks for after visiting an object.
enum class Walk { Continue, SkipChildren, Stop };

// A scene object, or a read-only one.
template <class T>
concept TreeObject = std::same_as<std::remove_const_t<T>, GameObject>;

// Depth-first walks in tree order: an object, then its children in order (the order objects are
// drawn in, later ones on top).
//
//   WalkTree(root, context, visit)     every object of root's tree, root included
//   WalkActive(root, context, visit)   the active ones: an inactive object (activeSelf false) is
//                                      passed over with its whole subtree, unvisited
//   WalkActive(roots, context, visit)  the active ones of each of a world's roots in turn
//   WalkActive(roots, visit)           the same without a context: visit(object)
//
// The visitor is called as visit(object, context) and returns a Walk:
//
//   visitor returns   the walk
//   Continue          goes into the object's children, then on past them
//   SkipChildren      goes on past the object's subtree without entering it
//   Stop              ends there; the walk returns Stop (else Continue)
//
// The context is per subtree: the root's visitor gets `context`, and each child's visitor a copy of
// what its parent's visitor left in it, so a clip rectangle or the scroll view around an object
// reaches its subtree and never its siblings. Each of a world's roots starts from `context`.
//
// The visitor may change the tree. Children are read by position as the walk comes to them, so a
// child added to an object still being walked is visited and one moved ahead of the walk is missed.
// A world's roots are taken as they are when the walk begins (a root added is not visited) and
// kept alive until it ends.
template <TreeObject Object, class Context, class Visitor>
Walk WalkTree(Object& root, Context context, Visitor&& visit) {
    Walk asked = visit(root, context);
    if (asked != Walk::Continue) {
        return asked == Walk::Stop ? Walk::Stop : Walk::Continue;
    }
    for (Transform& child : root.transform().children()) {
        Object* object = child.gameObject().Get();
        if (object && WalkTree(*object, context, visit) == Walk::Stop) {
            return Walk::Stop;
        }
    }
    return Walk::Continue;
}

template <TreeObject Object, class Context, class Visitor>
Walk WalkActive(Object& root, Context context, Visitor&& visit) {
    return WalkTree(root, std::move(context), [&visit](Object& object, Context& inherited) {
        return object.activeSelf() ? visit(object, inherited) : Walk::SkipChildren;
    });
}

template <class Context, class Visitor>
Walk WalkActive(std::vector<std::shared_ptr<GameObject>> roots, const Context& context,
                Visitor&& visit) {
    for (const auto& root : roots) {
        if (WalkActive(*root, context, visit) == Walk::Stop) {
            return Walk::Stop;
        }
    }
    return Walk::Continue;
}

template <class Visitor>
Walk WalkActive(std::vector<std::shared_ptr<GameObject>> roots, Visitor&& visit) {
    struct None {};
    return WalkActive(std::move(roots), None{},
                      [&visit](GameObject& object, None&) { return visit(object); });
}

}  // namespace engine
