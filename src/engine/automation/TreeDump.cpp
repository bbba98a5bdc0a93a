#include "engine/automation/TreeDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
nlohmann::json Node(const GameObject& object) {
    nlohmann::json node;
    node["name"] = object.name;
    node["active"] = object.activeInHierarchy();
    if (auto label = object.GetComponent<Label>()) {
        node["text"] = label->text;
    }
    if (auto sprite = object.GetComponent<Sprite>()) {
        node["sprite"] = sprite->spriteName;
    }
    auto children = nlohmann::json::array();
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        children.push_back(Node(*t.GetChild(i)->gameObject().Get()));
    }
    node["children"] = std::move(children);
    return node;
}
}  // namespace

std::string DumpTree(const GameObject& root) {
    // Replacing bad UTF-8 keeps a dump of junk text printable instead of throwing.
    return Node(root).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
