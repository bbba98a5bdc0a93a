/*
 * Resolves a path of child indices by stepping from one transform to its child until the path is
 * used up.
 */
#include "engine/automation/TreePath.h"

#include <charconv>

#include "engine/core/GameObject.h"

namespace engine {

std::optional<Ref<Transform>> FindByPath(Transform& root, std::string_view path) {
    GameObject* owner = root.gameObject().Get();
    if (!owner) {
        return std::nullopt;  // the stand-in of an empty reference: no tree to find anything in
    }
    // Built on the owner's weak pointer, so the result turns empty once the object is destroyed.
    Ref<Transform> at(owner->weak_from_this(), &root);
    if (path == "." || path.empty()) {
        return at;
    }
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        int index = -1;
        auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), index);
        // The whole step must be a number: "1x" and the empty step in "1//2" are refused. A
        // trailing slash leaves no further step, so "5/" equals "5".
        if (error != std::errc() || end != step.data() + step.size()) {
            return std::nullopt;
        }
        at = at->GetChild(index);
        if (!at) {
            return std::nullopt;
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

}  // namespace engine
