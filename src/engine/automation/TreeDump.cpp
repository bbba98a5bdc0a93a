#include "engine/automation/TreeDump.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/TreeWalk.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
nlohmann::json WholePixels(const Rect& rect) {
    return {std::lround(rect.x), std::lround(rect.y), std::lround(rect.w), std::lround(rect.h)};
}

// The object's own fields, with its children's list still empty.
nlohmann::json Node(const GameObject& object, const WindowRectOf& windowRect) {
    nlohmann::json node;
    node["name"] = object.name;
    node["active"] = object.activeInHierarchy();
    if (auto label = object.GetComponent<Label>()) {
        node["text"] = label->text;
    }
    if (auto sprite = object.GetComponent<Sprite>()) {
        node["sprite"] = sprite->spriteName;
    }
    if (windowRect) {
        Rect box = object.transform().WorldRect();
        node["rect"] = WholePixels(windowRect(box));
        Rect touch = TouchArea(box);
        if (object.GetComponent<Button>() && !(touch == box)) {
            node["touch"] = WholePixels(windowRect(touch));
        }
    }
    node["children"] = nlohmann::json::array();
    return node;
}
}  // namespace

std::string DumpTree(const GameObject& root, const WindowRectOf& windowRect) {
    auto dump = nlohmann::json::array();
    // Each node joins the children's list of its parent's node. A list takes its next entry only
    // once the subtree of the entry before is done, so no node moves while its children come in.
    WalkTree(root, &dump, [&windowRect](const GameObject& object, nlohmann::json*& siblings) {
        siblings->push_back(Node(object, windowRect));
        siblings = &siblings->back()["children"];
        return Walk::Continue;
    });
    // Replacing bad UTF-8 keeps a dump of junk text printable instead of throwing.
    return dump.front().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
