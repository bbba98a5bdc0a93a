#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/null/NullAudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

class TemplateReaderTest : public testing_support::SceneFixture {};

TEST_F(TemplateReaderTest, ReadsNodesComponentsAndChildOrder) {
    auto made = TemplateReader::Read(R"({"name": "Lobby", "children": [
        {"name": "camera", "camera": {"main": true, "rect": [0, 0.1, 1, 0.8]}},
        {"name": "title", "pos": [0, -500], "size": [600, 100], "active": false,
         "label": {"text": "Xin chào [b]bạn[/b]", "size": 48, "color": "#ff8800", "align": "left",
                   "pad": [66, 12]}},
        {"name": "play", "button": {}, "sprite": {"name": "button", "pixel_perfect": true}},
        {"name": "plate", "size": [250, 64], "label": {"pad": 20}}
    ]})",
                                     "Lobby.json");
    ASSERT_TRUE(made);
    const Transform& root = made->root().transform();
    ASSERT_EQ(root.childCount(), 4);

    auto camera = root.GetChild(0)->gameObject()->GetComponent<Camera>();
    EXPECT_TRUE(camera->isMain);
    EXPECT_EQ(camera->rect, (Rect{0, 0.1f, 1, 0.8f}));

    auto title = root.GetChild(1)->gameObject();
    EXPECT_FALSE(title->activeSelf());
    EXPECT_EQ(title->transform().localPosition, (Vec2{0, -500}));
    auto label = title->GetComponent<Label>();
    EXPECT_EQ(label->text, "Xin chào [b]bạn[/b]");
    EXPECT_EQ(label->fontSize, 48);
    EXPECT_EQ(label->color, (Color{255, 136, 0, 255}));
    EXPECT_EQ(label->alignment, TextAlignment::Left);
    EXPECT_EQ(label->padLeft, 66);
    EXPECT_EQ(label->padRight, 12);
    auto plate = root.GetChild(3)->gameObject()->GetComponent<Label>();
    EXPECT_EQ(plate->padLeft, 20) << "one number pads both sides";
    EXPECT_EQ(plate->padRight, 20);

    auto play = root.GetChild(2)->gameObject();
    EXPECT_TRUE(play->GetComponent<Button>());
    EXPECT_EQ(play->transform().size, (Vec2{420, 120})) << "sized to the sprite file";
}

TEST_F(TemplateReaderTest, AScrollViewTakesItsMovementAndItsCues) {
    auto made = TemplateReader::Read(R"({"children": [
        {"scroll": {"movement": "horizontal"}},
        {"scroll": {"fade": "scroll_fade", "fade_color": "#fff1d2", "fade_length": 90,
                    "indicator": "bar", "indicator_color": "#2b1d3a66", "indicator_width": 10}}
    ]})",
                                     "Scroll.json");
    ASSERT_TRUE(made);
    const Transform& root = made->root().transform();
    auto plain = root.GetChild(0)->gameObject()->GetComponent<ScrollView>();
    EXPECT_EQ(plain->movement, ScrollView::Movement::Horizontal);
    EXPECT_EQ(plain->fadeSprite, "") << "no cues unless asked for";
    EXPECT_EQ(plain->indicatorSprite, "");

    auto cued = root.GetChild(1)->gameObject()->GetComponent<ScrollView>();
    EXPECT_EQ(cued->movement, ScrollView::Movement::Vertical);
    EXPECT_EQ(cued->fadeSprite, "scroll_fade");
    EXPECT_EQ(cued->fadeColor, (Color{255, 241, 210, 255}));
    EXPECT_EQ(cued->fadeLength, 90);
    EXPECT_EQ(cued->indicatorSprite, "bar");
    EXPECT_EQ(cued->indicatorColor, (Color{43, 29, 58, 102}));
    EXPECT_EQ(cued->indicatorWidth, 10);
}

TEST_F(TemplateReaderTest, BadTemplatesLogOneLineNamingFileAndPositionAndYieldNothing) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {R"({"name": "x", )", "at byte"},
        {"", "at byte"},
        {R"({"children": [{"name": "a"}, {"labl": {}}]})", "at /children/1/labl"},
        {R"({"children": [{"pos": "middle"}]})", "at /children/0/pos"},
        {R"({"label": {"size": "big"}})", "expected a number at /label/size"},
        {R"([1, 2])", "at /"},
        {R"({"children": [{"name": 7}]})", "expected a text at /children/0/name"},
        {R"({"name": ["Lobby"]})", "expected a text at /name"},
        {R"({"active": 1})", "expected true or false at /active"},
        {R"({"pos": [0, "top"]})", "expected a number at /pos/1"},
        {R"({"size": [1e300, 10]})", "number out of range at /size/0"},
        {R"({"scale": 1e400})", "number out of range at /scale"},
        {R"({"label": {"text": 12}})", "expected a text at /label/text"},
        {R"({"label": {"size": 100000000}})", "number out of range (1 to 512) at /label/size"},
        {R"({"label": {"size": 0}})", "number out of range (1 to 512) at /label/size"},
        {R"({"label": {"size": 24.5}})", "expected a whole number at /label/size"},
        {R"({"anchor": {"y": "middle"}})", "unknown value \"middle\" at /anchor/y"},
        {R"({"anchor": {"to": "screen"}})", "unknown value \"screen\" at /anchor/to"},
        {R"({"label": {"min_size": -1}})", "number out of range (0 to 512) at /label/min_size"},
        {R"({"label": {"pad": [-4, 0]}})", "expected no padding below 0 at /label/pad"},
        {R"({"label": {"pad": [4, 0, 4]}})", "expected a number or [x, y] at /label/pad"},
        {R"({"label": {"color": 16711680}})", "expected a text at /label/color"},
        {R"({"label": {"align": true}})", "expected a text at /label/align"},
        {R"({"sprite": {"name": null}})", "expected a text at /sprite/name"},
        {R"({"button": {"back": "yes"}})", "expected true or false at /button/back"},
        {R"({"input": {"limit": 1e10}})", "number out of range (0 to 2147483647) at /input/limit"},
        {R"({"grid": {"per_line": -2}})", "at /grid/per_line"},
        {R"({"tween_scale": {"duration": "1s"}})", "expected a number at /tween_scale/duration"},
        {R"({"tween_scale": {"cycles": -1}})", "at /tween_scale/cycles"},
        {R"({"camera": {"rect": [0, 0, 1, "all"]}})", "expected a number at /camera/rect/3"},
        {R"({"scroll": {"movement": "diagonal"}})",
         "unknown value \"diagonal\" at /scroll/movement"},
        {R"({"scroll": {"fade": true}})", "expected a text at /scroll/fade"},
        {R"({"scroll": {"fade_length": -60}})", "at /scroll/fade_length"},
        {R"({"scroll": {"indicator_color": "grey"}})",
         "expected a colour #rrggbb or #rrggbbaa at /scroll/indicator_color"},
        {R"({"scroll": {"indicator_width": 2.5}})",
         "expected a whole number at /scroll/indicator_width"},
    };
    for (const auto& c : cases) {
        log.clear();
        EXPECT_FALSE(TemplateReader::Read(c.text, "Broken.json")) << c.text;
        ASSERT_EQ(log.size(), 1u) << c.text;
        EXPECT_NE(log[0].find("Broken.json"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.where), std::string::npos) << log[0];
    }
}

// `levels` lists of children, one node in each, the innermost node being `innermost`.
std::string NestedChildren(size_t levels, const std::string& innermost) {
    // Two levels around {} give {"children": [{"children": [{}]}]}. Loops are used instead of
    // recursion, so building a million levels takes no stack here.
    std::string text;
    for (size_t i = 0; i < levels; ++i) {
        text += R"({"children": [)";
    }
    text += innermost;
    for (size_t i = 0; i < levels; ++i) {
        text += "]}";
    }
    return text;
}

std::string Repeated(const std::string& part, size_t times) {
    std::string whole;
    for (size_t i = 0; i < times; ++i) {
        whole += part;
    }
    return whole;
}

TEST_F(TemplateReaderTest, DeepNestingIsRefusedBeforeItCanTakeTheStack) {
    // The deepest permitted node still holds a camera with a list in it, which shows that the
    // limit leaves room for a node's own values below the last level of children.
    const size_t limit = TemplateReader::kMaxChildLevels;
    EXPECT_TRUE(TemplateReader::Read(NestedChildren(limit, R"({"camera": {"rect": [0, 0, 1, 1]}})"),
                                     "Deep.json"));
    EXPECT_TRUE(log.empty());

    struct Case {
        const char* what;
        // Owned strings, because these texts are assembled at run time and have to outlive the
        // expressions that build them.
        std::string text;
        std::string where;
    };
    // The first list lies at /children and the second at /children/0/children, so list number
    // limit + 1 has `limit` copies of /children/0 before its own /children. The expected text
    // spells out 64, so it must change together with kMaxChildLevels. For the huge inputs only the
    // start of the path is compared. The lists that are never closed must fail on depth, not on
    // the missing end, so the depth check cannot wait until the whole text is parsed.
    const Case cases[] = {
        {"one level too many", NestedChildren(limit + 1, "{}"),
         "children nested deeper than 64 levels at " + Repeated("/children/0", limit) +
             "/children"},
        {"30 000 levels", NestedChildren(30'000, "{}"), "levels at /children/0/children/0/"},
        {"a million levels", NestedChildren(1'000'000, "{}"), "levels at /children/0/children/0/"},
        {"30 000 bare lists", Repeated("[", 30'000) + Repeated("]", 30'000), "levels at /0/0/0/"},
        {"a million lists never closed", Repeated("[", 1'000'000), "levels at /0/0/0/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        EXPECT_FALSE(TemplateReader::Read(c.text, "Deep.json"));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("Template Deep.json: "), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("nested deeper than"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.where), std::string::npos) << log[0];
    }
}

TEST_F(TemplateReaderTest, ResourcesLoadByPathOnceAndKnowTheKinds) {
    auto demo = Resources::Load("Templates/Demo");
    EXPECT_TRUE(std::dynamic_pointer_cast<Template>(demo));
    // Equality here compares pointers, so a second copy with the same content would fail.
    EXPECT_EQ(Resources::Load("Templates/Demo"), demo) << "loaded once and kept";
    EXPECT_TRUE(Resources::Load<TextAsset>("Data/questions"));
    EXPECT_TRUE(Resources::LoadSprite("demo_star"));
    // A missing asset gives an empty result that the caller can test.
    EXPECT_FALSE(Resources::Load("Sounds/no_such_sound"));
}

// Sounds loaded together reach the device in one batch, each once, and are kept as Load keeps
// them; the other paths load as Load loads them.
TEST_F(TemplateReaderTest, SoundsLoadedTogetherAreDecodedInOneBatchAndKept) {
    struct Batching : NullAudioDevice {
        std::vector<std::vector<std::string>> batches;
        std::vector<std::shared_ptr<AudioClip>> DecodeAll(
            const std::vector<SoundFile>& files) override {
            batches.emplace_back();
            for (const SoundFile& file : files) {
                batches.back().push_back(file.name);
            }
            return NullAudioDevice::DecodeAll(files);
        }
    } device;
    Resources::SetAudioDevice(&device);
    auto click = Resources::Load<AudioClip>("Sounds/click");
    Resources::LoadAll({"Sounds/punch", "Sounds/click", "Templates/Demo", "Sounds/punch",
                        "Sounds/no_such_sound", "Sounds/win"});
    auto punch = Resources::Load<AudioClip>("Sounds/punch");
    bool demoKept = Resources::Load<Template>("Templates/Demo") != nullptr;
    bool missingKept = Resources::Load("Sounds/no_such_sound") == nullptr;
    bool clickKept = Resources::Load("Sounds/click") == click;
    std::vector<std::vector<std::string>> batches = device.batches;
    Resources::SetAudioDevice(&world->platform().Audio());
    EXPECT_EQ(batches, (std::vector<std::vector<std::string>>{{"punch", "win"}}))
        << "one batch, each new sound once";
    ASSERT_TRUE(punch);
    EXPECT_EQ(punch->name, "punch");
    EXPECT_TRUE(demoKept);
    EXPECT_TRUE(missingKept);
    EXPECT_TRUE(clickKept) << "a sound already kept is not decoded again";
}

}  // namespace
