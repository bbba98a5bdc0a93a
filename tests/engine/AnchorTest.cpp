#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Transform.h"
#include "engine/ui/Anchor.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

// A screen's root stretched to the window, and on it one widget of each edge, two of them in a
// group of no size of its own.
constexpr const char* kScreen = R"({"name": "Screen", "size": [720, 1280],
    "anchor": {"x": "stretch", "y": "stretch", "to": "window"},
    "children": [
      {"name": "Centred", "pos": [0, -100], "size": [200, 100]},
      {"name": "Top", "pos": [0, -585], "size": [720, 100], "anchor": {"y": "top"}},
      {"name": "Bottom", "pos": [40, 570], "size": [400, 110], "anchor": {"y": "bottom"}},
      {"name": "Panel", "pos": [0, 60], "size": [680, 900], "anchor": {"y": "stretch"},
       "children": [
         {"name": "Text", "pos": [0, -395], "size": [580, 10], "anchor": {"y": "top"}}
       ]},
      {"name": "Group", "pos": [0, 0], "children": [
        {"name": "Left", "pos": [-300, 0], "size": [90, 90], "anchor": {"x": "left", "y": "top"}},
        {"name": "Right", "pos": [300, 0], "size": [90, 90], "anchor": {"x": "right"}}
      ]}
    ]})";

// How the widgets of kScreen stand in a window, as world rectangles in design pixels.
struct Placed {
    const char* path;
    Rect rect;
};

class AnchorTest : public testing_support::SceneFixture {
protected:
    void ExpectPlaced(const Ref<GameObject>& root, const Placed& expected) {
        SCOPED_TRACE(expected.path);
        Rect rect = At(root, expected.path).WorldRect();
        EXPECT_NEAR(rect.x, expected.rect.x, 0.01f);
        EXPECT_NEAR(rect.y, expected.rect.y, 0.01f);
        EXPECT_NEAR(rect.w, expected.rect.w, 0.01f);
        EXPECT_NEAR(rect.h, expected.rect.h, 0.01f);
    }
};

TEST_F(AnchorTest, WidgetsKeepToTheEdgesTheirTemplateGivesThemAsTheWindowChangesShape) {
    // 1080 x 2400: the design is 720 x 1600, 160 more above and below. 1536 x 2048: 960 x 1280,
    // 120 more on each side. Insets of 150 px at the top and 75 at the bottom of a 1080-wide
    // window: 100 and 50 design pixels.
    struct Shape {
        Vec2 screen;
        Insets insets;
        std::vector<Placed> placed;
    };
    const Shape shapes[] = {
        {{720, 1280},
         {},
         {{"", {-360, -640, 720, 1280}},
          {"0", {-100, -150, 200, 100}},
          {"1", {-360, -635, 720, 100}},
          {"2", {-160, 515, 400, 110}},
          {"3", {-340, -390, 680, 900}},
          {"3/0", {-290, -340, 580, 10}},
          {"4/0", {-345, -45, 90, 90}},
          {"4/1", {255, -45, 90, 90}}}},
        {{1080, 2400},
         {},
         {{"", {-360, -800, 720, 1600}},
          {"0", {-100, -150, 200, 100}},
          {"1", {-360, -795, 720, 100}},
          {"2", {-160, 675, 400, 110}},
          {"3", {-340, -550, 680, 1220}},
          {"3/0", {-290, -500, 580, 10}},
          {"4/0", {-345, -205, 90, 90}},
          {"4/1", {255, -45, 90, 90}}}},
        {{1080, 2400},
         {150, 0, 75, 0},
         {{"", {-360, -700, 720, 1450}},
          {"0", {-100, -125, 200, 100}},
          {"1", {-360, -695, 720, 100}},
          {"2", {-160, 625, 400, 110}},
          {"3", {-340, -450, 680, 1070}},
          {"3/0", {-290, -400, 580, 10}}}},
        {{1536, 2048},
         {},
         {{"", {-480, -640, 960, 1280}},
          {"1", {-360, -635, 720, 100}},
          {"4/0", {-465, -45, 90, 90}},
          {"4/1", {375, -45, 90, 90}}}},
    };
    auto screen = Build(kScreen);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.screen.x << "x" << shape.screen.y);
        platform.screenSize = shape.screen;
        platform.safeInsets = shape.insets;
        RunFrames(1);
        for (const Placed& placed : shape.placed) {
            ExpectPlaced(screen, placed);
        }
    }
}

TEST_F(AnchorTest, AMoveTheGameMakesItselfIsKeptAndACopyCarriesOnFromWhereItStood) {
    platform.screenSize = {1080, 2400};
    auto screen = Build(kScreen);
    RunFrames(1);
    Transform& top = At(screen, "1");
    top.localPosition.x += 50;
    top.localPosition.y += 20;
    RunFrames(2);
    EXPECT_EQ(top.WorldRect().x, -310);
    EXPECT_EQ(top.WorldRect().y, -775) << "the game's move, on the anchored place";

    auto copy = Instantiate(*screen);
    RunFrames(2);
    EXPECT_EQ(At(copy, "1").WorldRect().y, -775);
    EXPECT_EQ(At(copy, "3").size.y, 1220) << "stretched once, not again";

    platform.screenSize = {720, 1280};
    RunFrames(1);
    EXPECT_EQ(top.WorldRect().y, -615) << "back at the design's shape, the move still kept";
    EXPECT_EQ(At(copy, "3").size.y, 900);
}

TEST_F(AnchorTest, AWidgetOutsideATemplateHasNoBoxToKeepTo) {
    // Made by code: no template gave it a box, and its parent has no size.
    auto loose = world->CreateObject("Loose");
    auto child = world->CreateObject("Child", &loose->transform());
    child->transform().localPosition = {0, -100};
    child->AddComponent<Anchor>()->vertical = Anchor::Edge::Start;
    RunFrames(1);
    EXPECT_EQ(child->transform().localPosition, (Vec2{0, -100}));
}

}  // namespace
