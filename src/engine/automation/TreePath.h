#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class Transform;

// Follows a child-index path from `root`: "5/1/0" is root -> child 5 -> child 1 -> child 0, and
// "." (or "") is the root itself. Nothing when a step is not a number or has no such child.
std::optional<Ref<Transform>> FindByPath(Transform& root, std::string_view path);

}  // namespace engine
