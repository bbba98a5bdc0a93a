#include <deque>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/null/NullTextMeasurer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/Utf8.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

class WidgetTest : public testing_support::SceneFixture {
protected:
    // Counts the clicks of the button at `path` under `root`.
    int& CountClicks(const Ref<GameObject>& root, std::initializer_list<int> path) {
        // Each index goes one level down, so {2, 1} means the second child of the root's third
        // child. The path must end at a node with a Button.
        Transform* t = &root->transform();
        for (int i : path) {
            t = t->GetChild(i).Get();
        }
        // Both the click handler and the caller keep a reference to this element while later calls
        // add more.
        auto& count = clicks.emplace_back(0);
        t->gameObject()->GetComponent<Button>()->SetOnClick([&count](GameObject*) { ++count; });
        return count;
    }
    // A deque, because adding at its end leaves references to existing elements valid; a vector
    // could move them and leave the handlers counting into freed memory.
    std::deque<int> clicks;
};

// The first two buttons share one place, and the later one would be on top if it were active. The
// backdrop covers everything once a test turns it on.
constexpr const char* kBoard = R"({"name": "root", "size": [720, 1280], "children": [
    {"name": "play", "pos": [0, 0], "size": [200, 100], "button": {}},
    {"name": "hidden", "pos": [0, 0], "size": [200, 100], "button": {}, "active": false},
    {"name": "backdrop", "active": false, "size": [720, 1280], "collider": {}}
]})";

TEST_F(WidgetTest, TapReachesTheTopmostActiveButton) {
    auto root = Build(kBoard);
    int& play = CountClicks(root, {0});
    int& hidden = CountClicks(root, {1});
    Tap(root, "0");
    EXPECT_EQ(play, 1) << "the inactive button on top is passed by";
    EXPECT_EQ(hidden, 0);

    // The tap is aimed at the same button as before, but it lands by position, so the backdrop
    // above now receives it.
    root->transform().GetChild(2)->gameObject()->SetActive(true);
    Tap(root, "0");
    EXPECT_EQ(play, 1) << "a covering collider takes the tap";
}

// Buttons smaller than a thumb take taps in a kMinTouchSide box about their centre; a tap on a
// picture still goes to what it shows, and a modal above a small button keeps its taps.
TEST_F(WidgetTest, SmallButtonsTakeTapsAThumbWideAndPicturesKeepTheirOwn) {
    auto root = Build(R"({"name": "root", "size": [720, 1280], "children": [
        {"name": "under", "size": [720, 1280], "collider": {}},
        {"name": "small", "pos": [0, 0], "size": [60, 40], "button": {}},
        {"name": "beside", "pos": [70, 0], "size": [60, 40], "button": {}},
        {"name": "big", "pos": [0, 300], "size": [200, 120], "button": {}},
        {"name": "modal", "active": false, "pos": [0, 500], "size": [720, 200], "collider": {},
         "children": [{"name": "close", "pos": [0, 0], "size": [40, 40], "button": {}}]},
        {"name": "cover", "active": false, "pos": [0, 500], "size": [720, 200], "collider": {}}
    ]})");
    struct Case {
        Vec2 point;
        const char* reaches;
    };
    const Case cases[] = {
        {{-45, 0}, "small"},  // inside its 96 wide touch area, outside its 60 wide picture
        {{-49, 0}, "under"},  // past it
        {{0, 47}, "small"},   // 96 tall, though 40 tall
        {{28, 0}, "small"},   // on its picture, though inside the touch area of the one beside
        {{35, 0}, "beside"},  // in both touch areas: the one drawn above
        {{0, 365}, "under"},  // a big button is never grown
    };
    for (const Case& c : cases) {
        Ref<GameObject> target = HitTest(*world, c.point).target;
        ASSERT_TRUE(target) << c.reaches;
        EXPECT_EQ(target->name, c.reaches) << c.point.x << ", " << c.point.y;
    }
    root->transform().GetChild(4)->gameObject()->SetActive(true);
    EXPECT_EQ(HitTest(*world, {0, 545}).target->name, "close") << "beside it on the modal";
    root->transform().GetChild(5)->gameObject()->SetActive(true);
    EXPECT_EQ(HitTest(*world, {0, 545}).target->name, "cover") << "drawn over it";
}

TEST_F(WidgetTest, BackKeyGoesToTheTopmostMarkedWidget) {
    auto root = Build(R"({"name": "root", "children": [
        {"name": "back", "size": [100, 100], "button": {"back": true}},
        {"name": "plain", "size": [100, 100], "button": {}},
        {"name": "board", "active": false, "children": [
            {"name": "backdrop", "size": [720, 1280], "collider": {"back": true}},
            {"name": "close", "active": false, "size": [100, 100], "button": {"back": true}}]}]})");
    // Counters are attached to the inactive button as well, so a key that reached it too early
    // would be noticed.
    int& back = CountClicks(root, {0});
    int& plain = CountClicks(root, {1});
    int& close = CountClicks(root, {2, 1});
    auto board = root->transform().GetChild(2)->gameObject();
    auto closeButton = root->transform().GetChild(2)->GetChild(1)->gameObject();

    Press(Key::Back);
    EXPECT_EQ(back, 1) << "the only marked widget";
    // `close` is still inactive, so the backdrop is the topmost marked widget. It has no click of
    // its own, and the key simply ends there.
    board->SetActive(true);
    Press(Key::Back);
    EXPECT_EQ(back, 1) << "a marked backdrop keeps the key from what lies beneath";
    closeButton->SetActive(true);
    Press(Key::Back);
    EXPECT_EQ(close, 1) << "the marked button on top is clicked";
    EXPECT_EQ(back, 1);
    EXPECT_EQ(plain, 0) << "unmarked buttons never take the key";
}

TEST_F(WidgetTest, PressAndReleaseMustLandOnTheSameButton) {
    auto root = Build(kBoard);
    int& play = CountClicks(root, {0});
    // A frame runs between press and release so that the pressed state can be seen. The button
    // reaches 100 px to each side and 50 px up and down, so the release at (300, 500) is well
    // outside it.
    world->InjectEvent({PlatformEvent::Type::PointerDown, {0, 0}, {}, {}});
    RunFrames(1);
    EXPECT_TRUE(root->transform().GetChild(0)->gameObject()->GetComponent<Button>()->isPressed());
    world->InjectEvent({PlatformEvent::Type::PointerUp, {300, 500}, {}, {}});
    RunFrames(1);
    EXPECT_EQ(play, 0);
    EXPECT_FALSE(root->transform().GetChild(0)->gameObject()->GetComponent<Button>()->isPressed());
}

TEST_F(WidgetTest, ScrollViewClipsItsContentAndADragCancelsTheClick) {
    auto root = Build(R"({"name": "root", "children": [
        {"name": "view", "size": [400, 200], "scroll": {}, "children": [
            {"name": "inside", "pos": [0, 0], "size": [300, 80], "button": {}},
            {"name": "below", "pos": [0, 300], "size": [300, 80], "button": {}}
        ]}]})");
    int& inside = CountClicks(root, {0, 0});
    int& below = CountClicks(root, {0, 1});
    // The view shows y from -100 to 100, while this button spans 260 to 340.
    Tap(root, "0/1");
    EXPECT_EQ(below, 0) << "content outside the view cannot be tapped";

    for (auto type : {PlatformEvent::Type::PointerDown, PlatformEvent::Type::PointerMove,
                      PlatformEvent::Type::PointerUp}) {
        // Move and release share one point, so the whole drag is 220 px upwards. All three events
        // are queued before a single frame handles them in order.
        Vec2 at = type == PlatformEvent::Type::PointerDown ? Vec2{0, 0} : Vec2{0, -220};
        world->InjectEvent({type, at, {}, {}});
    }
    RunFrames(1);
    EXPECT_EQ(inside, 0);
    // The offset equals the pointer's movement. It brings the lower button's centre from 300 to
    // 80, inside the view, so the tap that follows can reach it.
    EXPECT_FLOAT_EQ(
        root->transform().GetChild(0)->gameObject()->GetComponent<ScrollView>()->offset().y, -220);
    Tap(root, "0/1");
    EXPECT_EQ(below, 1) << "dragged into view, it takes taps";

    root->transform().GetChild(0)->gameObject()->GetComponent<ScrollView>()->ResetPosition();
    EXPECT_EQ(root->transform().GetChild(0)->contentOffset, (Vec2{0, 0}));
}

TEST_F(WidgetTest, AScrollViewAboveABackdropStillDrags) {
    // The row under the pointer has neither a button nor a collider, so the scroll view itself
    // must win over the backdrop beneath. The far row reaches down to 540 and gives the view
    // something to scroll.
    auto root = Build(R"({"name": "root", "children": [
        {"name": "backdrop", "size": [720, 1280], "collider": {}},
        {"name": "view", "size": [400, 200], "scroll": {}, "children": [
            {"name": "row", "pos": [0, 0], "size": [300, 80]},
            {"name": "far", "pos": [0, 500], "size": [300, 80]}]}]})");
    for (auto type : {PlatformEvent::Type::PointerDown, PlatformEvent::Type::PointerMove,
                      PlatformEvent::Type::PointerUp}) {
        Vec2 at = type == PlatformEvent::Type::PointerDown ? Vec2{0, 0} : Vec2{0, -100};
        world->InjectEvent({type, at, {}, {}});
    }
    RunFrames(1);
    EXPECT_FLOAT_EQ(
        root->transform().GetChild(1)->gameObject()->GetComponent<ScrollView>()->offset().y, -100);
}

TEST_F(WidgetTest, InputTakesTypedTextAndBackspaceRemovesOneLetter) {
    auto root = Build(R"({"name": "root", "children": [
        {"name": "field", "size": [400, 80], "input": {"limit": 6},
         "children": [{"name": "text", "label": {"text": ""}}]}]})");
    auto field = root->transform().GetChild(0)->gameObject()->GetComponent<Input>();
    std::string submitted;
    field->onSubmit = [&](const std::string& text) { submitted = text; };

    Tap(root, "0");
    EXPECT_TRUE(platform.textInputActive());
    Type("Lượt");
    Press(Key::Backspace);
    EXPECT_EQ(field->value(), "Lượ");
    Type("t ngu");
    EXPECT_EQ(field->value(), "Lượt n") << "the limit counts letters";
    Press(Key::Enter);
    EXPECT_EQ(submitted, "Lượt n");
    EXPECT_FALSE(platform.textInputActive());
}

TEST_F(WidgetTest, AHintShowsOnlyWhileTheFieldIsEmpty) {
    auto root = Build(R"({"name": "root", "children": [
        {"name": "field", "size": [400, 80], "input": {}, "children": [
            {"name": "text", "label": {"text": ""}},
            {"name": "hint", "label": {"text": "Nhập biệt danh..."}}]}]})");
    auto field = root->transform().GetChild(0)->gameObject()->GetComponent<Input>();
    auto hint = root->transform().GetChild(0)->GetChild(1)->gameObject();
    Tap(root, "0");
    Type("Na");
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(field->value(), "Na");
    // One press for each of the two letters, which leaves the field empty again without losing the
    // focus.
    Press(Key::Backspace);
    Press(Key::Backspace);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(field->value(), "") << "the hint is never part of the text";
}

TEST_F(WidgetTest, AGrowingLabelTakesItsTextsHeightAndKeepsItsTopEdge) {
    // The null measurer sets 20 px a code point at size 40: two words to a 180 px line.
    auto root = Build(R"({"name": "text", "pos": [0, -100], "size": [180, 50],
        "label": {"text": "một hai ba bốn năm", "size": 40, "grow": true}})");
    // The label is resized during a frame, so its size cannot be checked straight after the build.
    RunFrames(1);
    auto& t = root->transform();
    float lineHeight = platform.Measurer().LineHeight(40);
    // Nine code points fit a line. "một hai" takes seven and "ba bốn" six, and a third word would
    // make either ten, so the five words fill three lines.
    EXPECT_FLOAT_EQ(t.size.y, 3 * lineHeight);
    // The top starts at -100 - 50 / 2 = -125. As the position is the centre, it has to move down
    // by half of what the height gains.
    EXPECT_FLOAT_EQ(t.localPosition.y - t.size.y / 2, -125) << "the top edge stays";
    EXPECT_EQ(root->GetComponent<Label>()->Layout(platform.Measurer()).fontSize, 40)
        << "it never shrinks";
}

TEST_F(WidgetTest, APaddedLabelSetsItsTextInTheWidthItsPaddingLeaves) {
    // The null measurer sets 20 px a code point at size 40: "abcdef" is 120 px wide.
    auto root = Build(R"({"name": "plate", "size": [200, 50],
        "label": {"text": "abcdef", "size": 40, "min_size": 20}})");
    auto label = root->GetComponent<Label>();
    struct Case {
        float left;
        float right;
        float width;
        bool shrinks;
        bool cut;
    };
    const Case cases[] = {
        {0, 0, 200, false, false},
        {50, 30, 120, false, false},
        {60, 30, 110, true, false},
        // The padding takes it all: still a box, not an unlimited one.
        {150, 60, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
        label->padLeft = c.left;
        label->padRight = c.right;
        EXPECT_EQ(label->Box().width, c.width);
        const TextLayout& layout = label->Layout(platform.Measurer());
        EXPECT_EQ(layout.fontSize < 40, c.shrinks) << "laid out again for the new padding";
        EXPECT_EQ(layout.cut, c.cut);
        if (!c.cut) {
            ASSERT_EQ(layout.lines.size(), 1u);
            EXPECT_LE(layout.lines[0].width, c.width);
        }
        Rect text = label->WorldTextRect();
        EXPECT_FLOAT_EQ(text.x, -100 + c.left);
        EXPECT_FLOAT_EQ(text.w, c.width);
    }
}

TEST_F(WidgetTest, GridLaysOutActiveChildrenInOrder) {
    auto root = Build(R"({"name": "grid", "grid": {"cell": [100, 50], "per_line": 2,
        "arrangement": "horizontal"}, "children": [
        {"name": "a"}, {"name": "skipped", "active": false}, {"name": "b"}, {"name": "c"}]})");
    // Cells are 100 by 50 with two to a line. The inactive child uses no cell, so "b" gets the
    // second place and "c" begins the next line at y 50.
    RunFrames(1);
    auto& t = root->transform();
    EXPECT_EQ(t.GetChild(0)->localPosition, (Vec2{0, 0}));
    EXPECT_EQ(t.GetChild(2)->localPosition, (Vec2{100, 0}));
    EXPECT_EQ(t.GetChild(3)->localPosition, (Vec2{0, 50}));
    // The list still includes the inactive child, unlike the layout.
    EXPECT_EQ(root->GetComponent<Grid>()->GetChildList().size(), 4u);
}

TEST_F(WidgetTest, PlayOnceTweenEndsAtItsTargetAndRunsOneShotActionsOnce) {
    auto root =
        Build(R"({"name": "face", "tween_scale": {"from": 1, "to": 1.28, "duration": 0.25}})");
    auto tween = root->GetComponent<TweenScale>();
    int finished = 0;
    // The second argument marks the action as one-shot: it is dropped after its first run, so the
    // second playback must leave the count at 1.
    tween->AddOnFinished([&] { ++finished; }, true);
    tween->ResetToBeginning();
    tween->PlayForward();
    // Twice the duration, so the tween has ended and the scale must be the exact target, with no
    // overshoot from the last frame.
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(root->transform().localScale.x, 1.28f);
    tween->ResetToBeginning();
    tween->PlayForward();
    RunSeconds(0.5);
    EXPECT_EQ(finished, 1);
}

TEST_F(WidgetTest, CountedLoopsComeToRestAndUncountedOnesPlayOn) {
    struct Case {
        const char* style;
        int cycles;
        double seconds;  // a cycle lasts 0.5 s either way
        bool playing;
        float scale;  // at rest, or where it stands; 0: anywhere
        int finished;
    };
    // A pingpong cycle is out and back. At 0.9 s it is 0.4 s into the second cycle, so 0.15 s of
    // the 0.25 s way back is done and the scale is 2 - 0.6 = 1.4. The loop at 1.4 s is 0.4 s into
    // its third cycle of 0.5 s, which gives 1.8. At rest a pingpong stands at its start and a loop
    // at its target. Zero cycles means no end.
    const Case cases[] = {
        {"pingpong", 2, 0.9, true, 1.4f, 0}, {"pingpong", 2, 1.1, false, 1.0f, 1},
        {"loop", 3, 1.4, true, 1.8f, 0},     {"loop", 3, 1.6, false, 2.0f, 1},
        {"pingpong", 0, 60, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.cycles) + " after " +
                     std::to_string(c.seconds));
        // `duration` covers one direction, so a pingpong gets half of what a loop gets and both
        // have cycles of equal length.
        double cycle = std::string(c.style) == "loop" ? 0.5 : 0.25;
        auto root = Build(R"({"name": "star", "tween_scale": {"from": 1, "to": 2, "duration": )" +
                          std::to_string(cycle) + R"(, "style": ")" + c.style + R"(", "cycles": )" +
                          std::to_string(c.cycles) + R"(, "play": true}})");
        auto tween = root->GetComponent<TweenScale>();
        int finished = 0;
        // Not one-shot, so an action that ran after each cycle would push the count above 1.
        tween->AddOnFinished([&] { ++finished; }, false);
        RunSeconds(c.seconds);
        EXPECT_EQ(tween->isPlaying(), c.playing);
        if (c.scale > 0) {
            // The fastest case changes by 4 a second, so the tolerance allows about 0.02 s of
            // frame timing.
            EXPECT_NEAR(root->transform().localScale.x, c.scale, 0.08f);
        }
        EXPECT_EQ(finished, c.finished);
        // Without this the star would live on into the next round, with an action that refers to
        // this round's `finished`.
        world->Destroy(root);
    }
}

struct WrapCase {
    const char* text;
    // In pixels; 0 means no limit, so the text stays on one line.
    float width;
    std::vector<std::string> lines;
};

// The texts of the layout's lines.
std::vector<std::string> LinesOf(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) {
        std::string text;
        for (const auto& run : line.runs) {
            text += run.text;
        }
        lines.push_back(text);
    }
    return lines;
}

TEST(TextLayoutTest, WrapsAtBlanksAndBreaksOverlongWords) {
    // The null measurer makes each code point 10 px wide at size 20.
    NullTextMeasurer measurer;
    const WrapCase cases[] = {
        {"Lượt ngu", 0, {"Lượt ngu"}},     {"Lượt ngu", 60, {"Lượt", "ngu"}},
        {"ab cd ef", 50, {"ab cd", "ef"}}, {"abcdefgh", 30, {"abc", "def", "gh"}},
        {"một\nhai", 200, {"một", "hai"}},
    };
    for (const auto& c : cases) {
        auto layout = LayOutText(ParseRuns(c.text), 20, {c.width, 0, true, false}, measurer);
        EXPECT_EQ(LinesOf(layout), c.lines) << c.text << " in " << c.width;
    }
}

// Code points of widths that differ from one to the next, as a real font's do, and add up: each
// 2 to 6 px at size 10, so that sums stay exact. Counts the code points it is asked to measure.
class UnevenMeasurer : public TextMeasurer {
public:
    float Width(std::string_view utf8, int fontSize, bool) override {
        float width = 0;
        for (const std::string& codePoint : SplitCodePoints(utf8)) {
            width += static_cast<float>(static_cast<unsigned char>(codePoint.back()) % 5 + 2) *
                     static_cast<float>(fontSize) / 10;
            ++measured;
        }
        return width;
    }
    float LineHeight(int fontSize) override { return static_cast<float>(fontSize); }

    size_t measured = 0;
};

// A word of `length` code points, Vietnamese letters among them.
std::string Word(size_t length) {
    const std::vector<std::string> letters = SplitCodePoints("ắbcdễfghịjklmnỏpqrsţuvwxỷz");
    std::string word;
    for (size_t i = 0; i < length; ++i) {
        word += letters[(i * 7 + i / 3) % letters.size()];
    }
    return word;
}

TEST(TextLayoutTest, AnOverlongWordTakesTheMostThatFitsOnEveryLine) {
    UnevenMeasurer measurer;
    for (float width : {7.0f, 23.0f, 50.0f, 101.0f}) {
        for (size_t length : {2u, 5u, 40u, 333u}) {
            SCOPED_TRACE(std::to_string(length) + " code points in " + std::to_string(width));
            std::string word = Word(length);
            auto lines =
                LinesOf(LayOutText({{word, false}}, 10, {width, 0, true, false}, measurer));
            std::string joined;
            for (size_t i = 0; i < lines.size(); ++i) {
                joined += lines[i];
                float taken = measurer.Width(lines[i], 10, false);
                EXPECT_TRUE(taken <= width || CountCodePoints(lines[i]) == 1) << lines[i];
                if (i + 1 < lines.size()) {
                    std::string next = SplitCodePoints(lines[i + 1]).front();
                    EXPECT_GT(taken + measurer.Width(next, 10, false), width)
                        << lines[i] << " had room for " << next;
                }
            }
            EXPECT_EQ(joined, word) << "every code point once, in order";
        }
    }
}

TEST(TextLayoutTest, AnOverlongWordCostsMeasuresInProportionToItsLength) {
    // The lobby's welcome label: wrapping and shrinking in its box.
    const TextBox welcome{460, 70, true, true};
    auto measured = [&](size_t length) {
        UnevenMeasurer measurer;
        LayOutText({{"Welcome, " + std::string(length, 'a'), false}}, 36, welcome, measurer);
        return measurer.measured;
    };
    size_t once = measured(100000);
    EXPECT_LT(once, 40u * 100000) << "code points measured for each one laid out";
    EXPECT_LT(measured(200000), once * 22 / 10) << "twice the text, twice the work";
}

TEST(TextLayoutTest, BoldMarkupBecomesRunsAndStrayTagsStandAsText) {
    using Runs = std::vector<TextRun>;
    EXPECT_EQ(ParseRuns("Câu hỏi số : [b]3[/b]"), (Runs{{"Câu hỏi số : ", false}, {"3", true}}));
    // Neighbouring runs of the same weight are merged into one.
    EXPECT_EQ(ParseRuns("[b]a[/b][b]b[/b]"), (Runs{{"ab", true}}));
    // An opening tag without its closing one stays in the text and turns nothing bold, and the
    // same goes for a lone closing tag.
    EXPECT_EQ(ParseRuns("x [b]y"), (Runs{{"x [b]y", false}}));
    EXPECT_EQ(ParseRuns("x[/b]y"), (Runs{{"x[/b]y", false}}));
    EXPECT_TRUE(ParseRuns("").empty());
}

TEST(TextLayoutTest, ShrinkToFitLowersTheSizeUntilTheTextFits) {
    NullTextMeasurer measurer;
    // At size 40 a code point takes 20 px, so five fit the 100 px width and each word needs its
    // own line. The height limit of 60 then forces the size down.
    auto layout = LayOutText(ParseRuns("một câu khá dài"), 40, {100, 60, true, true}, measurer);
    EXPECT_LT(layout.fontSize, 40);
    EXPECT_LE(layout.Height(), 60);
    // Four code points take 80 px on one line, so this text has no reason to shrink.
    auto unshrunk = LayOutText(ParseRuns("ngắn"), 40, {100, 60, true, true}, measurer);
    EXPECT_EQ(unshrunk.fontSize, 40);
    // At 30 any two of these words would still be wider than 100 px. The last number stops the
    // search there, even where the text does not fit.
    auto floored =
        LayOutText(ParseRuns("một câu khá dài"), 40, {100, 60, true, true, 30}, measurer);
    EXPECT_EQ(floored.fontSize, 30) << "never below the label's smallest size";
}

// At size 10 each code point of the null measurer is 5 wide and a line 12.5 tall; the floor is
// the size itself, so nothing shrinks and each case is cut as it stands.
TEST(TextLayoutTest, ATextThatDoesNotFitEvenAtItsFloorEndsInAnEllipsisWithinItsBox) {
    struct Case {
        const char* text;
        TextBox box;
        std::vector<std::string> lines;
    };
    const std::string e = "e\u0301";  // é as a letter and its mark
    const Case cases[] = {
        {"abcdefghij", {30, 0, false, true, 10}, {"abcde…"}},
        {"aa bb cc dd", {30, 12, true, true, 10}, {"aa bb…"}},
        {"aa bb cc dd", {30, 25, true, true, 10}, {"aa bb", "cc dd"}},
        {"[b]ab[/b]cdefgh", {30, 0, false, true, 10}, {"abcde…"}},
        {"wide\nok", {15, 0, false, true, 10}, {"wi…", "ok"}},
    };
    NullTextMeasurer measurer;
    auto texts = [](const TextLayout& layout) {
        std::vector<std::string> lines;
        for (const TextLine& line : layout.lines) {
            std::string text;
            for (const PlacedRun& run : line.runs) {
                text += run.text;
            }
            lines.push_back(text);
        }
        return lines;
    };
    for (const Case& c : cases) {
        TextLayout layout = LayOutText(ParseRuns(c.text), 10, c.box, measurer);
        EXPECT_EQ(texts(layout), c.lines) << c.text;
        for (const TextLine& line : layout.lines) {
            EXPECT_LE(line.width, c.box.width) << c.text;
        }
    }
    TextLayout marks = LayOutText(ParseRuns(e + e + e + e), 10, {20, 0, false, true, 10}, measurer);
    EXPECT_EQ(texts(marks), std::vector<std::string>{e + "…"}) << "never a letter without its mark";
    TextBox whole{30, 0, false, true, 10, false};
    EXPECT_EQ(texts(LayOutText(ParseRuns("abcdefghij"), 10, whole, measurer)),
              std::vector<std::string>{"abcdefghij"})
        << "laid out whole when asked, as the content checker measures";
}

TEST_F(WidgetTest, PlaySoundGoesThroughTheListenersFirstSource) {
    auto listener = world->CreateObject("camera");
    listener->AddComponent<AudioListener>();
    // The order matters: PlaySound uses the first source on the listener's object, so the source
    // for effects must be added before the one for music.
    auto effects = listener->AddComponent<AudioSource>();
    auto music = listener->AddComponent<AudioSource>();
    auto click = Resources::Load<AudioClip>("Sounds/click");
    // A null clip plays nothing, so a failed load has to stop the test here, or the silent cases
    // would pass for the wrong reason.
    ASSERT_TRUE(click);

    PlaySound(click, 1);
    PlaySound(click, 0);
    PlaySound(nullptr, 1);
    music->clip = Resources::Load<AudioClip>("Sounds/background");
    music->loop = true;
    music->Play();
    music->Stop();
    music->Stop();
    // Six calls leave three records: zero volume, a null clip and stopping what is already stopped
    // add none. Reading the records also clears them, so the last check starts from an empty list.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"play click", "music background", "music stop"}));
    effects->SetVolume(0);
    PlaySound(click, 1);
    EXPECT_TRUE(Sounds().empty()) << "a silent source plays nothing";
}

}  // namespace
