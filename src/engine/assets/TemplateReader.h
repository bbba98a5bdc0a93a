#pragma once

#include <memory>
#include <string>

namespace engine {

class Template;

// Reads a template from its JSON text. Each node: "name", "active" (default true), "pos" [x, y],
// "size" [w, h], "scale" (a number or [x, y]), any of the components "label", "sprite", "button",
// "collider", "grid", "scroll", "tween_scale", "input", "camera", "listener" (each an object of
// its settings), and "children", the ordered list of child nodes. A "scroll" takes "movement"
// ("vertical" or "horizontal") and its cues (see ScrollView): "fade" (a sprite name),
// "fade_color", "fade_length", "indicator" (a sprite name), "indicator_color" and
// "indicator_width" (whole design pixels).
//
// Any fault refuses the whole template with one log line "Template <file>: <fault> at <where>":
//   text that is not JSON                        not valid JSON at byte <offset>: <parser's words>
//   a number no double holds (1e400)             number out of range at <pointer>
//   over 136 objects and lists deep              nested deeper than 136 levels at <pointer>
//   children past kMaxChildLevels levels         children nested deeper than 64 levels at <pointer>
//   a member of the wrong kind                   expected a text / true or false / a number ...
//   a number the member cannot hold              number out of range (1 to 512) at /label/size
//   an unknown component or choice               unknown component "labl" at /children/1/labl
class TemplateReader {
public:
    // Far beyond any screen; the limit keeps a hostile file from taking the stack.
    static constexpr int kMaxChildLevels = 64;
    // The largest label font size, in design pixels (the design screen is 720 wide).
    static constexpr int kMaxFontSize = 512;

    // The template, or nothing after logging one line that names `file` and where in the JSON
    // the fault lies (a byte offset for bad JSON, a JSON pointer for a bad node).
    static std::shared_ptr<Template> Read(const std::string& text, const std::string& file);
};

}  // namespace engine
