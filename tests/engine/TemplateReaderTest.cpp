#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

class TemplateReaderTest : public testing_support::SceneFixture {};

TEST_F(TemplateReaderTest, ReadsNodesComponentsAndChildOrder) {
    auto made = TemplateReader::Read(R"({"name": "Lobby", "children": [
        {"name": "camera", "camera": {"main": true, "rect": [0, 0.1, 1, 0.8]}},
        {"name": "title", "pos": [0, -500], "size": [600, 100], "active": false,
         "label": {"text": "Xin chào [b]bạn[/b]", "size": 48, "color": "#ff8800", "align": "left"}},
        {"name": "play", "button": {}, "sprite": {"name": "button", "pixel_perfect": true}}
    ]})",
                                     "Lobby.json");
    ASSERT_TRUE(made);
    const Transform& root = made->root().transform();
    ASSERT_EQ(root.childCount(), 3);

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

    auto play = root.GetChild(2)->gameObject();
    EXPECT_TRUE(play->GetComponent<Button>());
    EXPECT_EQ(play->transform().size, (Vec2{420, 120})) << "sized to the sprite file";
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
        {R"({"label": {"size": "big"}})", "at /label"},
        {R"([1, 2])", "at /"},
    };
    for (const auto& c : cases) {
        log.clear();
        EXPECT_FALSE(TemplateReader::Read(c.text, "Broken.json")) << c.text;
        ASSERT_EQ(log.size(), 1u) << c.text;
        EXPECT_NE(log[0].find("Broken.json"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.where), std::string::npos) << log[0];
    }
}

TEST_F(TemplateReaderTest, ResourcesLoadByPathOnceAndKnowTheKinds) {
    auto demo = Resources::Load("Templates/Demo");
    EXPECT_TRUE(std::dynamic_pointer_cast<Template>(demo));
    EXPECT_EQ(Resources::Load("Templates/Demo"), demo) << "loaded once and kept";
    EXPECT_TRUE(Resources::Load<TextAsset>("Data/questions"));
    EXPECT_TRUE(Resources::LoadSprite("demo_star"));
    EXPECT_FALSE(Resources::Load("Sounds/no_such_sound"));
}

}  // namespace
