#pragma once

#include <memory>
#include <string>

namespace engine {

class Template;

// Reads a template from its JSON text. Each node: "name", "active" (default true), "pos" [x, y],
// "size" [w, h], "scale" (a number or [x, y]), any of the components "label", "sprite", "button",
// "collider", "grid", "scroll", "tween_scale", "input", "camera", "listener" (each an object of
// its settings), and "children", the ordered list of child nodes.
class TemplateReader {
public:
    // The template, or nothing after logging one line that names `file` and where in the JSON
    // the fault lies (a byte offset for bad JSON, a JSON pointer for a bad node).
    static std::shared_ptr<Template> Read(const std::string& text, const std::string& file);
};

}  // namespace engine
