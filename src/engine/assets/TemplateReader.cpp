#include "engine/assets/TemplateReader.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/Template.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenScale.h"

namespace engine {

namespace {
using nlohmann::json;

// A fault in a well-formed document, with the JSON pointer of the node at fault.
struct NodeError : std::runtime_error {
    NodeError(const std::string& where, const std::string& what)
        : std::runtime_error(what), where(where) {}
    std::string where;
};

template <class Enum>
Enum Choice(const json& value, std::initializer_list<std::pair<const char*, Enum>> choices,
            const std::string& where) {
    std::string text = value.get<std::string>();
    for (const auto& [name, choice] : choices) {
        if (text == name) {
            return choice;
        }
    }
    throw NodeError(where, "unknown value \"" + text + "\"");
}

Vec2 ReadPair(const json& value, const std::string& where) {
    if (value.is_number()) {
        float both = value.get<float>();
        return {both, both};
    }
    if (!value.is_array() || value.size() != 2) {
        throw NodeError(where, "expected a number or [x, y]");
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

Color ReadColor(const json& value, const std::string& where) {
    std::string text = value.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        throw NodeError(where, "expected a colour #rrggbb or #rrggbbaa");
    }
    auto channel = [&](size_t at) {
        return static_cast<uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : uint8_t{255}};
}

class NodeReader {
public:
    std::shared_ptr<GameObject> Read(const json& node, const std::string& where) {
        if (!node.is_object()) {
            throw NodeError(where, "a node must be an object");
        }
        auto object = std::make_shared<GameObject>(node.value("name", std::string("GameObject")));
        for (const auto& [key, value] : node.items()) {
            try {
                ReadMember(*object, key, value, where + "/" + key);
            } catch (const json::exception& e) {
                throw NodeError(where + "/" + key, e.what());
            }
        }
        return object;
    }

private:
    void ReadMember(GameObject& object, const std::string& key, const json& value,
                    const std::string& where) {
        Transform& t = object.transform();
        if (key == "name") {
            return;
        } else if (key == "active") {
            object.SetActive(value.get<bool>());
        } else if (key == "pos") {
            t.localPosition = ReadPair(value, where);
        } else if (key == "size") {
            t.size = ReadPair(value, where);
        } else if (key == "scale") {
            t.localScale = ReadPair(value, where);
        } else if (key == "children") {
            ReadChildren(object, value, where);
        } else {
            ReadComponent(object, key, value, where);
        }
    }

    void ReadChildren(GameObject& object, const json& children, const std::string& where) {
        if (!children.is_array()) {
            throw NodeError(where, "\"children\" must be a list");
        }
        for (size_t i = 0; i < children.size(); ++i) {
            auto child = Read(children[i], where + "/" + std::to_string(i));
            child->transform().SetParent(&object.transform());
        }
    }

    void ReadComponent(GameObject& object, const std::string& kind, const json& s,
                       const std::string& where) {
        if (!s.is_object()) {
            throw NodeError(where, "component settings must be an object");
        }
        if (kind == "label") {
            ReadLabel(*object.AddComponent<Label>(), s, where);
        } else if (kind == "sprite") {
            ReadSprite(*object.AddComponent<Sprite>(), s, where);
        } else if (kind == "button") {
            object.AddComponent<Button>()->backKey = s.value("back", false);
        } else if (kind == "collider") {
            object.AddComponent<Collider>()->backKey = s.value("back", false);
        } else if (kind == "grid") {
            ReadGrid(*object.AddComponent<Grid>(), s, where);
        } else if (kind == "scroll") {
            auto& scroll = *object.AddComponent<ScrollView>();
            if (s.contains("movement")) {
                scroll.movement =
                    Choice<ScrollView::Movement>(s["movement"],
                                                 {{"vertical", ScrollView::Movement::Vertical},
                                                  {"horizontal", ScrollView::Movement::Horizontal}},
                                                 where + "/movement");
            }
        } else if (kind == "tween_scale") {
            ReadTween(*object.AddComponent<TweenScale>(), s, where);
        } else if (kind == "input") {
            object.AddComponent<Input>()->characterLimit = s.value("limit", 0);
        } else if (kind == "camera") {
            ReadCamera(*object.AddComponent<Camera>(), s, where);
        } else if (kind == "listener") {
            object.AddComponent<AudioListener>();
        } else {
            throw NodeError(where, "unknown component \"" + kind + "\"");
        }
    }

    void ReadLabel(Label& label, const json& s, const std::string& where) {
        label.text = s.value("text", std::string());
        label.fontSize = s.value("size", label.fontSize);
        label.wrap = s.value("wrap", label.wrap);
        label.shrinkToFit = s.value("shrink", label.shrinkToFit);
        label.growHeight = s.value("grow", label.growHeight);
        label.minFontSize = s.value("min_size", label.minFontSize);
        if (s.contains("color")) {
            label.color = ReadColor(s["color"], where + "/color");
        }
        if (s.contains("align")) {
            label.alignment = Choice<TextAlignment>(s["align"],
                                                    {{"left", TextAlignment::Left},
                                                     {"center", TextAlignment::Center},
                                                     {"right", TextAlignment::Right}},
                                                    where + "/align");
        }
    }

    void ReadSprite(Sprite& sprite, const json& s, const std::string& where) {
        sprite.spriteName = s.value("name", std::string());
        sprite.fullBleed = s.value("bleed", false);
        if (s.contains("color")) {
            sprite.color = ReadColor(s["color"], where + "/color");
        }
        if (s.value("pixel_perfect", false)) {
            sprite.MakePixelPerfect();
        }
    }

    void ReadGrid(Grid& grid, const json& s, const std::string& where) {
        if (s.contains("arrangement")) {
            grid.arrangement =
                Choice<Grid::Arrangement>(s["arrangement"],
                                          {{"horizontal", Grid::Arrangement::Horizontal},
                                           {"vertical", Grid::Arrangement::Vertical}},
                                          where + "/arrangement");
        }
        if (s.contains("cell")) {
            Vec2 cell = ReadPair(s["cell"], where + "/cell");
            grid.cellWidth = cell.x;
            grid.cellHeight = cell.y;
        }
        grid.maxPerLine = s.value("per_line", 0);
    }

    void ReadTween(TweenScale& tween, const json& s, const std::string& where) {
        if (s.contains("from")) {
            tween.from = ReadPair(s["from"], where + "/from");
        }
        if (s.contains("to")) {
            tween.to = ReadPair(s["to"], where + "/to");
        }
        tween.duration = s.value("duration", tween.duration);
        if (s.contains("style")) {
            tween.style = Choice<TweenScale::Style>(s["style"],
                                                    {{"once", TweenScale::Style::Once},
                                                     {"loop", TweenScale::Style::Loop},
                                                     {"pingpong", TweenScale::Style::PingPong}},
                                                    where + "/style");
        }
        tween.easeOutBack = s.value("ease", std::string("linear")) == "out_back";
        if (s.value("play", false)) {
            tween.PlayForward();
        }
    }

    void ReadCamera(Camera& camera, const json& s, const std::string& where) {
        camera.isMain = s.value("main", false);
        if (s.contains("rect")) {
            const json& r = s["rect"];
            if (!r.is_array() || r.size() != 4) {
                throw NodeError(where + "/rect", "expected [x, y, w, h]");
            }
            camera.rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(),
                           r[3].get<float>()};
        }
    }
};
}  // namespace

std::shared_ptr<Template> TemplateReader::Read(const std::string& text, const std::string& file) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        Debug::Log("Template " + file + ": not valid JSON at byte " + std::to_string(e.byte) +
                   ": " + e.what());
        return nullptr;
    }
    try {
        return std::make_shared<Template>(NodeReader().Read(document, ""));
    } catch (const NodeError& e) {
        Debug::Log("Template " + file + ": " + e.what() + " at " +
                   (e.where.empty() ? "/" : e.where));
    }
    return nullptr;
}

}  // namespace engine
