#include "engine/assets/TemplateReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/JsonScan.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Platform.h"
#include "engine/services/Debug.h"
#include "engine/ui/Anchor.h"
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
    // Empty for the root node, whose JSON pointer is the empty text; LogFault prints that as "/".
    std::string where;
};

// Whole numbers a member may hold, ends included.
struct Range {
    // Being ints, the ends also guarantee that a number inside the range fits the int that WholeOf
    // returns.
    int low;
    int high;
};
constexpr Range kCounts{0, std::numeric_limits<int>::max()};
constexpr Range kFontSizes{1, TemplateReader::kMaxFontSize};
constexpr Range kMinFontSizes{0, TemplateReader::kMaxFontSize};  // 0: the engine's own floor

// Each level of children is a list and a node; a node's settings and their lists add two more,
// and the rest is room to spare: only a hostile document comes near this before the children do.
constexpr size_t kMaxJsonDepth = 2 * TemplateReader::kMaxChildLevels + 8;

std::string TextOf(const json& value, const std::string& where) {
    if (!value.is_string()) {
        throw NodeError(where, "expected a text");
    }
    return value.get<std::string>();
}

bool FlagOf(const json& value, const std::string& where) {
    if (!value.is_boolean()) {
        throw NodeError(where, "expected true or false");
    }
    return value.get<bool>();
}

double DoubleOf(const json& value, const std::string& where) {
    // True for integers and fractions alike, so the readers built on this one need not tell 12
    // from 12.0.
    if (!value.is_number()) {
        throw NodeError(where, "expected a number");
    }
    return value.get<double>();
}

float NumberOf(const json& value, const std::string& where) {
    double number = DoubleOf(value, where);
    // Compared as a double, before narrowing: 1e39 is a fine double but lies beyond the largest
    // float, about 3.4e38, and converting it would be undefined.
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        throw NodeError(where, "number out of range");
    }
    return static_cast<float>(number);
}

int WholeOf(const json& value, const std::string& where, Range range) {
    double number = DoubleOf(value, where);
    // Judged by value and not by spelling: 12.0 passes as 12, while 12.5 is refused.
    if (number != std::floor(number)) {
        throw NodeError(where, "expected a whole number");
    }
    // Must come before the cast, as a double such as 3e9 has no int to become.
    if (number < range.low || number > range.high) {
        throw NodeError(where, "number out of range (" + std::to_string(range.low) + " to " +
                                   std::to_string(range.high) + ")");
    }
    return static_cast<int>(number);
}

Vec2 PairOf(const json& value, const std::string& where) {
    // One number stands for both axes wherever a pair is read, so "size": 40 means 40 by 40 just
    // as "scale": 2 means {2, 2}.
    if (value.is_number()) {
        float both = NumberOf(value, where);
        return {both, both};
    }
    if (!value.is_array() || value.size() != 2) {
        throw NodeError(where, "expected a number or [x, y]");
    }
    // The index is added to the pointer so that a fault names the element: a text as the second
    // entry of a root's "size" is reported at /size/1.
    return {NumberOf(value[0], where + "/0"), NumberOf(value[1], where + "/1")};
}

Rect RectOf(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 4) {
        throw NodeError(where, "expected [x, y, w, h]");
    }
    return {NumberOf(value[0], where + "/0"), NumberOf(value[1], where + "/1"),
            NumberOf(value[2], where + "/2"), NumberOf(value[3], where + "/3")};
}

Color ColorOf(const json& value, const std::string& where) {
    std::string text = TextOf(value, where);
    // Seven or nine characters, counting the '#'. The digit check also protects the stoi below,
    // which would take a sign or a space, and which throws its own exception type on other text;
    // Read catches only NodeError.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        throw NodeError(where, "expected a colour #rrggbb or #rrggbbaa");
    }
    auto channel = [&](size_t at) {
        return static_cast<uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
    };
    // "#ff8000" gives 255, 128, 0 and, with no fourth pair, an opaque alpha of 255; "#ff800080"
    // gives an alpha of 128.
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : uint8_t{255}};
}

template <class Enum>
Enum ChoiceOf(const json& value, std::initializer_list<std::pair<const char*, Enum>> choices,
              const std::string& where) {
    // Compared exactly, upper and lower case included. A text outside the list is a fault and does
    // not turn into the fallback, which is only for a missing member.
    std::string text = TextOf(value, where);
    for (const auto& [name, choice] : choices) {
        if (text == name) {
            return choice;
        }
    }
    throw NodeError(where, "unknown value \"" + text + "\"");
}

// One settings object: each member read as its kind, or the fallback when it is missing.
class Members {
public:
    Members(const json& object, std::string where) : m_Object(object), m_Where(std::move(where)) {}

    std::string Text(const char* key, const std::string& fallback) const {
        return Read(key, fallback, TextOf);
    }
    bool Flag(const char* key, bool fallback) const { return Read(key, fallback, FlagOf); }
    float Number(const char* key, float fallback) const { return Read(key, fallback, NumberOf); }
    Vec2 Pair(const char* key, Vec2 fallback) const { return Read(key, fallback, PairOf); }
    Rect Box(const char* key, Rect fallback) const { return Read(key, fallback, RectOf); }
    Color Colour(const char* key, Color fallback) const { return Read(key, fallback, ColorOf); }
    // The range is bound into a lambda because Read calls every reader with just a value and its
    // pointer.
    int Whole(const char* key, int fallback, Range range) const {
        return Read(key, fallback, [range](const json& value, const std::string& where) {
            return WholeOf(value, where, range);
        });
    }
    template <class Enum>
    Enum Choice(const char* key, Enum fallback,
                std::initializer_list<std::pair<const char*, Enum>> choices) const {
        // Capturing the list copies only a handle to its elements. They live until the caller's
        // full expression ends, which is long enough because Read calls the lambda at once; it
        // must not be stored.
        return Read(key, fallback, [choices](const json& value, const std::string& where) {
            return ChoiceOf(value, choices, where);
        });
    }

private:
    // The fallback covers only a missing key. A key that is present with null goes to the reader
    // and is refused as the wrong kind. Only keys that are asked for are looked at, so a setting
    // that no reader asks for has no effect.
    template <class T, class Reader>
    T Read(const char* key, T fallback, Reader read) const {
        auto found = m_Object.find(key);
        return found == m_Object.end() ? fallback : read(*found, m_Where + "/" + key);
    }

    // A reference, so the JSON object must outlive this one; here each Members lives no longer
    // than the call that reads the node.
    const json& m_Object;
    std::string m_Where;
};

class NodeReader {
public:
    // `level`: how many lists of children hold the node (the root: none).
    std::shared_ptr<GameObject> Read(const json& node, const std::string& where, int level) {
        if (!node.is_object()) {
            throw NodeError(where, "a node must be an object");
        }
        auto object = std::make_shared<GameObject>(Members(node, where).Text("name", "GameObject"));
        for (const auto& [key, value] : node.items()) {
            ReadMember(*object, key, value, where + "/" + key, level);
        }
        if (level == 0) {
            GiveAnchorsTheirBox(object->transform(), object->transform().size);
        }
        return object;
    }

private:
    // A widget anchored to its parent was laid out against the size the template gives the
    // nearest of its ancestors that has one (`box`); the members are read in no set order, so
    // this waits until the whole tree is.
    static void GiveAnchorsTheirBox(Transform& parent, Vec2 box) {
        for (Transform& child : parent.children()) {
            auto anchor = child.gameObject()->GetComponent<Anchor>();
            if (anchor && !anchor->toWindow) {
                anchor->designBox = box;
            }
            GiveAnchorsTheirBox(child, HasSize(child) ? child.size : box);
        }
    }

    void ReadMember(GameObject& object, const std::string& key, const json& value,
                    const std::string& where, int level) {
        Transform& t = object.transform();
        if (key == "name") {
            return;
        } else if (key == "active") {
            object.SetActive(FlagOf(value, where));
        } else if (key == "pos") {
            t.localPosition = PairOf(value, where);
        } else if (key == "size") {
            t.size = PairOf(value, where);
        } else if (key == "scale") {
            t.localScale = PairOf(value, where);
        } else if (key == "children") {
            // The root is read at level 0, so its own list of children is level 1.
            ReadChildren(object, value, where, level + 1);
        } else {
            // Any key not known above is taken for a component, so a misspelt "pos" ends up here
            // as well.
            ReadComponent(object, key, value, where);
        }
    }

    void ReadChildren(GameObject& object, const json& children, const std::string& where,
                      int level) {
        if (!children.is_array()) {
            throw NodeError(where, "\"children\" must be a list");
        }
        // Checked before the list is walked, so list 64 is read and list 65 is refused, even when
        // it is empty.
        if (level > TemplateReader::kMaxChildLevels) {
            throw NodeError(where, "children nested deeper than " +
                                       std::to_string(TemplateReader::kMaxChildLevels) + " levels");
        }
        // Walked by index, so children are attached in the order of the list, and the index
        // becomes part of each child's pointer, as in /children/0.
        for (size_t i = 0; i < children.size(); ++i) {
            auto child = Read(children[i], where + "/" + std::to_string(i), level);
            // Attached only after its own members and children have all been read.
            child->transform().SetParent(&object.transform());
        }
    }

    void ReadComponent(GameObject& object, const std::string& kind, const json& settings,
                       const std::string& where) {
        if (!settings.is_object()) {
            throw NodeError(where, "component settings must be an object");
        }
        Members s(settings, where);
        if (kind == "label") {
            ReadLabel(*object.AddComponent<Label>(), s, where);
        } else if (kind == "sprite") {
            ReadSprite(*object.AddComponent<Sprite>(), s);
        } else if (kind == "button") {
            object.AddComponent<Button>()->backKey = s.Flag("back", false);
        } else if (kind == "collider") {
            object.AddComponent<Collider>()->backKey = s.Flag("back", false);
        } else if (kind == "grid") {
            ReadGrid(*object.AddComponent<Grid>(), s);
        } else if (kind == "scroll") {
            ReadScroll(*object.AddComponent<ScrollView>(), s);
        } else if (kind == "tween_scale") {
            ReadTween(*object.AddComponent<TweenScale>(), s);
        } else if (kind == "input") {
            ReadInput(*object.AddComponent<Input>(), s);
        } else if (kind == "camera") {
            auto& camera = *object.AddComponent<Camera>();
            camera.isMain = s.Flag("main", false);
            camera.rect = s.Box("rect", camera.rect);
        } else if (kind == "listener") {
            object.AddComponent<AudioListener>();
        } else if (kind == "anchor") {
            ReadAnchor(*object.AddComponent<Anchor>(), s);
        } else {
            throw NodeError(where, "unknown component \"" + kind + "\"");
        }
    }

    void ReadLabel(Label& label, const Members& s, const std::string& where) {
        label.text = s.Text("text", "");
        label.fontSize = s.Whole("size", label.fontSize, kFontSizes);
        label.wrap = s.Flag("wrap", label.wrap);
        label.shrinkToFit = s.Flag("shrink", label.shrinkToFit);
        label.growHeight = s.Flag("grow", label.growHeight);
        label.minFontSize = s.Whole("min_size", label.minFontSize, kMinFontSizes);
        // A number for both sides, or [left, right].
        Vec2 pad = s.Pair("pad", {label.padLeft, label.padRight});
        if (pad.x < 0 || pad.y < 0) {
            throw NodeError(where + "/pad", "expected no padding below 0");
        }
        label.padLeft = pad.x;
        label.padRight = pad.y;
        label.color = s.Colour("color", label.color);
        label.alignment = s.Choice("align", label.alignment,
                                   {{"left", TextAlignment::Left},
                                    {"center", TextAlignment::Center},
                                    {"right", TextAlignment::Right}});
    }

    void ReadAnchor(Anchor& anchor, const Members& s) {
        using Edge = Anchor::Edge;
        anchor.horizontal = s.Choice("x", Edge::Centre,
                                     {{"centre", Edge::Centre},
                                      {"left", Edge::Start},
                                      {"right", Edge::End},
                                      {"stretch", Edge::Stretch}});
        anchor.vertical = s.Choice("y", Edge::Centre,
                                   {{"centre", Edge::Centre},
                                    {"top", Edge::Start},
                                    {"bottom", Edge::End},
                                    {"stretch", Edge::Stretch}});
        anchor.toWindow = s.Choice("to", false, {{"parent", false}, {"window", true}});
        if (anchor.toWindow) {
            anchor.designBox = kDesignSize;
        }
    }

    void ReadInput(Input& input, const Members& s) {
        input.characterLimit = s.Whole("limit", 0, kCounts);
        input.focusSprite = s.Text("focus", "");
        input.counterColor = s.Colour("counter_color", input.counterColor);
        input.fullColor = s.Colour("full_color", input.fullColor);
    }

    void ReadSprite(Sprite& sprite, const Members& s) {
        sprite.spriteName = s.Text("name", "");
        sprite.fullBleed = s.Flag("bleed", false);
        sprite.color = s.Colour("color", sprite.color);
        // Done last, once the name, bleed and colour are in place. The node's "size" has been
        // applied by then too, since members come in key order.
        if (s.Flag("pixel_perfect", false)) {
            sprite.MakePixelPerfect();
        }
    }

    void ReadScroll(ScrollView& scroll, const Members& s) {
        scroll.movement = s.Choice("movement", scroll.movement,
                                   {{"vertical", ScrollView::Movement::Vertical},
                                    {"horizontal", ScrollView::Movement::Horizontal}});
        scroll.fadeSprite = s.Text("fade", scroll.fadeSprite);
        scroll.fadeColor = s.Colour("fade_color", scroll.fadeColor);
        scroll.fadeLength = s.Whole("fade_length", static_cast<int>(scroll.fadeLength), kCounts);
        scroll.indicatorSprite = s.Text("indicator", scroll.indicatorSprite);
        scroll.indicatorColor = s.Colour("indicator_color", scroll.indicatorColor);
        scroll.indicatorWidth =
            s.Whole("indicator_width", static_cast<int>(scroll.indicatorWidth), kCounts);
    }

    void ReadGrid(Grid& grid, const Members& s) {
        grid.arrangement = s.Choice("arrangement", grid.arrangement,
                                    {{"horizontal", Grid::Arrangement::Horizontal},
                                     {"vertical", Grid::Arrangement::Vertical}});
        // Width and height are read as one pair: "cell": 80 gives a square cell, [80, 40] sets
        // them apart, and a missing "cell" puts the grid's own two values back unchanged.
        Vec2 cell = s.Pair("cell", {grid.cellWidth, grid.cellHeight});
        grid.cellWidth = cell.x;
        grid.cellHeight = cell.y;
        grid.maxPerLine = s.Whole("per_line", 0, kCounts);
    }

    void ReadTween(TweenScale& tween, const Members& s) {
        tween.from = s.Pair("from", tween.from);
        tween.to = s.Pair("to", tween.to);
        tween.duration = s.Number("duration", tween.duration);
        tween.style = s.Choice("style", tween.style,
                               {{"once", TweenScale::Style::Once},
                                {"loop", TweenScale::Style::Loop},
                                {"pingpong", TweenScale::Style::PingPong}});
        tween.cycles = s.Whole("cycles", tween.cycles, kCounts);
        // A plain comparison and not a Choice: any text other than "out_back" leaves the flag
        // false and raises no fault.
        tween.easeOutBack = s.Text("ease", "linear") == "out_back";
        // Must stay after the other settings, so that play begins with the ends, duration, style
        // and cycles from the document and not with the defaults.
        if (s.Flag("play", false)) {
            tween.PlayForward();
        }
    }
};

void LogFault(const std::string& file, const std::string& what, const std::string& where) {
    Debug::Log("Template " + file + ": " + what + " at " + (where.empty() ? "/" : where));
}

// Turned away before anything is built: text that is not JSON, or nested past all reason.
bool Scanned(const std::string& text, const std::string& file) {
    // Has to run before json::parse, whose own exceptions for bad syntax or an oversized number
    // are not NodeErrors and would pass straight through the catch in Read.
    auto fault = JsonScan::FirstFault(text, kMaxJsonDepth);
    if (!fault) {
        return true;
    }
    switch (fault->kind) {
        case JsonScan::Kind::Syntax:
            // Bad syntax is placed by its byte, as there is no document yet for a pointer to lead
            // into; the other two kinds carry a pointer.
            LogFault(file, "not valid JSON",
                     "byte " + std::to_string(fault->byte) + ": " + fault->what);
            break;
        case JsonScan::Kind::NumberOutOfRange:
            LogFault(file, "number out of range", fault->pointer);
            break;
        case JsonScan::Kind::TooDeep:
            LogFault(file, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels",
                     fault->pointer);
            break;
    }
    return false;
}
}  // namespace

std::shared_ptr<Template> TemplateReader::Read(const std::string& text, const std::string& file) {
    if (!Scanned(text, file)) {
        return nullptr;
    }
    try {
        // The parsed document is a temporary that lasts until this statement ends, so the
        // references held by Members stay valid for the whole walk. The tree keeps none of them,
        // as the readers hand back values.
        return std::make_shared<Template>(NodeReader().Read(json::parse(text), "", 0));
    } catch (const NodeError& e) {
        // Reached by throwing out of the recursion, so only the first fault met is logged, and the
        // objects made so far are released on the way.
        LogFault(file, e.what(), e.where);
    }
    return nullptr;
}

}  // namespace engine
