#include <cmath>

#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Utf8.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

// A field of every part, and a button away from it. The null measurer sets a code point 10 px
// wide at size 20, a line 25 px high; the text's left edge is at x = 10 - 400 / 2 = -190.
constexpr const char* kField = R"({"name": "root", "children": [
    {"name": "field", "size": [500, 90], "sprite": {"name": "field"},
     "input": {"limit": 24, "focus": "field_focus", "counter_color": "#7a6e90",
               "full_color": "#c9302c"},
     "children": [
        {"name": "text", "pos": [10, 0], "size": [400, 70],
         "label": {"text": "", "size": 20, "align": "left"}},
        {"name": "hint", "size": [400, 70], "label": {"text": "Nhập biệt danh..."}},
        {"name": "caret", "active": false, "size": [4, 30], "sprite": {"name": "ink"}},
        {"name": "underline", "active": false, "size": [0, 3], "sprite": {"name": "ink"}},
        {"name": "counter", "pos": [200, 60], "size": [90, 30], "label": {"text": ""}}]},
    {"name": "elsewhere", "pos": [0, 400], "size": [100, 100], "button": {}}]})";
constexpr float kTextLeft = -190;
constexpr float kLetter = 10;
constexpr float kLine = 25;
// The caret's centre stands its 2 px gap and half its 4 px width past the text's end.
constexpr float kCaretPast = 4;
const Color kCounter{0x7a, 0x6e, 0x90, 255};
const Color kFull{0xc9, 0x30, 0x2c, 255};

// The name the lobby's limit of 24 letters was set by, a letter too long; and its first 24.
constexpr const char* kLongName = "Nguyễn Huỳnh Phương Quỳnh";
constexpr const char* kLongNameCut = "Nguyễn Huỳnh Phương Quỳn";
// The same, decomposed: each mark a code point of its own after its letter.
constexpr const char* kLongNameDecomposed =
    "Nguye\u0302\u0303n Huy\u0300nh Phu\u031bo\u031bng Quy\u0300nh";
constexpr const char* kLongNameDecomposedCut =
    "Nguye\u0302\u0303n Huy\u0300nh Phu\u031bo\u031bng Quy\u0300n";

class InputTest : public testing_support::SceneFixture {
protected:
    InputTest()
        : root(Build(kField)),
          field(root->transform().GetChild(0)->gameObject()->GetComponent<Input>()) {}

    // Child `child` of the field.
    Ref<GameObject> Part(int child) const {
        return field->transform().GetChild(child)->gameObject();
    }
    bool Shown(int child) const { return Part(child)->activeSelf(); }
    Vec2 At(int child) const { return Part(child)->transform().localPosition; }
    std::string Text(int child) const { return Part(child)->GetComponent<Label>()->text; }
    std::string FieldSprite() const {
        return field->gameObject()->GetComponent<Sprite>()->spriteName;
    }
    void Compose(const std::string& text, int cursor) {
        world->InjectEvent({PlatformEvent::Type::Composition, {}, text, {}, cursor});
        RunFrames(1);
    }
    // A field of its own, on top of the others, with `text` typed.
    Ref<Input> FieldWith(const std::string& text) {
        auto made = Build(kField)->transform().GetChild(0)->gameObject()->GetComponent<Input>();
        made->Type(text);
        return made;
    }

    static constexpr int kTextPart = 0;
    static constexpr int kHintPart = 1;
    static constexpr int kCaretPart = 2;
    static constexpr int kUnderlinePart = 3;
    static constexpr int kCounterPart = 4;

    Ref<GameObject> root;
    Ref<Input> field;
};

TEST_F(InputTest, TheCaretBlinksAfterTheTextOnlyWhileTheFieldIsSelected) {
    RunFrames(2);
    EXPECT_FALSE(Shown(kCaretPart));
    EXPECT_TRUE(std::isinf(world->IdleSeconds())) << "a field nobody types in keeps nothing awake";

    Tap(root, "0");
    EXPECT_TRUE(field->isSelected());
    EXPECT_EQ(FieldSprite(), "field_focus");
    EXPECT_EQ(platform.textInputArea(), field->transform().WorldRect()) << "the IME sits by it";
    EXPECT_TRUE(Shown(kHintPart));
    EXPECT_EQ(At(kCaretPart), (Vec2{kTextLeft + kCaretPast, 0})) << "at the start of the hint";
    EXPECT_EQ(Part(kCaretPart)->transform().size, (Vec2{4, 0.8f * kLine}));

    // Frames counted from the tap; the caret shows for 30 of 60 a second, then hides for 30.
    struct Case {
        int frame;
        bool shown;
    };
    int frame = 0;
    for (const Case& c : {Case{1, true}, Case{15, true}, Case{45, false}, Case{75, true},
                          Case{105, false}, Case{135, true}}) {
        RunFrames(c.frame - frame);
        frame = c.frame;
        EXPECT_EQ(Shown(kCaretPart), c.shown) << "frame " << c.frame;
        double idle = world->IdleSeconds();
        EXPECT_TRUE(idle > 0 && idle <= Input::kBlinkSeconds)
            << "frame " << c.frame << ": " << idle;
    }
    RunFrames(20);  // frame 155: hidden
    ASSERT_FALSE(Shown(kCaretPart));
    Type("Na");
    EXPECT_TRUE(Shown(kCaretPart)) << "a change shows it at once";
    EXPECT_EQ(At(kCaretPart), (Vec2{kTextLeft + 2 * kLetter + kCaretPast, 0})) << "after the text";

    Tap(root, "1");
    EXPECT_FALSE(field->isSelected());
    EXPECT_FALSE(Shown(kCaretPart));
    EXPECT_EQ(FieldSprite(), "field");
    RunFrames(2);
    EXPECT_TRUE(std::isinf(world->IdleSeconds())) << "let go, nothing blinks";
}

TEST_F(InputTest, ACompositionShowsUnderlinedAfterTheTextUntilItIsTypedOrEnds) {
    field->Focus();
    Type("Bé ");
    Compose("Phư", 3);
    EXPECT_EQ(field->value(), "Bé ") << "composing types nothing yet";
    EXPECT_EQ(field->composition(), "Phư");
    EXPECT_EQ(Text(kTextPart), "Bé Phư") << "shown in place after the text";
    EXPECT_FALSE(Shown(kHintPart));
    EXPECT_EQ(Text(kCounterPart), "6/24");
    ASSERT_TRUE(Shown(kUnderlinePart));
    float end = kTextLeft + 6 * kLetter;
    EXPECT_EQ(At(kUnderlinePart), (Vec2{end - 1.5f * kLetter, 0.38f * kLine})) << "under Phư";
    EXPECT_EQ(Part(kUnderlinePart)->transform().size, (Vec2{3 * kLetter, 3}));
    EXPECT_EQ(At(kCaretPart).x, end + kCaretPast);

    Press(Key::Backspace);
    EXPECT_EQ(field->composition(), "Phư") << "while composing, backspace is the input method's";
    EXPECT_EQ(field->value(), "Bé ");

    // Each composition replaces the last; the caret follows the method's cursor, kept inside it.
    struct Case {
        const char* composed;
        int cursor;
        float caret;  // letters from the composition's start
    };
    for (const Case& c :
         {Case{"Phươ", 1, 1}, Case{"Phươn", 0, 0}, Case{"Phương", 9, 6}, Case{"Phương", -3, 0}}) {
        Compose(c.composed, c.cursor);
        EXPECT_EQ(Text(kTextPart), std::string("Bé ") + c.composed);
        EXPECT_EQ(At(kCaretPart).x, kTextLeft + (3 + c.caret) * kLetter + kCaretPast)
            << c.composed << " at " << c.cursor;
    }

    Type("Phương");
    EXPECT_EQ(field->value(), "Bé Phương") << "the commit types it";
    EXPECT_EQ(field->composition(), "");
    EXPECT_FALSE(Shown(kUnderlinePart));

    Compose("Na", 2);
    Compose("", 0);
    EXPECT_EQ(field->value(), "Bé Phương") << "an empty composition ends it, typing nothing";
    EXPECT_EQ(Text(kTextPart), "Bé Phương");
    EXPECT_FALSE(Shown(kUnderlinePart));

    Compose(" Na", 3);
    Tap(root, "1");
    EXPECT_EQ(field->value(), "Bé Phương Na") << "let go, what the player saw is what they typed";
    EXPECT_FALSE(Shown(kUnderlinePart));
}

TEST_F(InputTest, BackspaceRemovesTheLastLetterWithAllItsMarks) {
    struct Case {
        const char* what;
        const char* text;
        const char* left;
    };
    const Case cases[] = {
        {"a precomposed letter", "Quỳnh", "Quỳn"},
        {"a precomposed letter with two marks", "Nguyễ", "Nguy"},
        {"a letter and its mark", "Quy\u0300", "Qu"},
        {"a letter and its two marks", "Nguye\u0302\u0303", "Nguy"},
        {"a horn and a hook above", "Phu\u031b\u0309", "Ph"},
        {"an emoji with its skin tone", "Na👍🏽", "Na"},
        {"a family joined by zero-width joiners", "Tí👩‍👩‍👧", "Tí"},
        {"a flag of two regional letters", "Việt🇻🇳", "Việt"},
        {"a stray byte", "Na\xff", "Na"},
        {"the last letter", "ễ", ""},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        auto made = FieldWith(c.text);
        made->Backspace();
        EXPECT_EQ(made->value(), c.left) << c.what;
    }
}

TEST_F(InputTest, TheLimitCountsLettersAsShownAndTakesWholeOnesUpToIt) {
    struct Case {
        const char* what;
        std::string before;
        std::string typed;
        std::string after;
    };
    const std::string twentyThree(FirstGraphemes(kLongName, 23));
    const Case cases[] = {
        {"a name a letter too long", "", kLongName, kLongNameCut},
        {"the same decomposed, more code points to the letter", "", kLongNameDecomposed,
         kLongNameDecomposedCut},
        {"one letter left, a run of two", twentyThree, "e\u0302\u0303x",
         twentyThree + "e\u0302\u0303"},
        {"at the limit, a mark for the last letter", kLongNameCut, "\u0303",
         std::string(kLongNameCut) + "\u0303"},
        {"at the limit, a letter", kLongNameCut, "a", kLongNameCut},
    };
    for (const Case& c : cases) {
        auto made = FieldWith(c.before);
        made->Type(c.typed);
        EXPECT_EQ(made->value(), c.after) << c.what;
        EXPECT_EQ(made->ShownLength(), CountGraphemes(c.after)) << c.what;
    }
}

TEST_F(InputTest, TheCounterShowsTheLettersUsedAndTurnsRedAtTheLimit) {
    struct Case {
        std::string typed;
        std::string composed;
        const char* counter;
        Color colour;
    };
    const Case cases[] = {
        {"", "", "0/24", kCounter},
        {"Bé Na", "", "5/24", kCounter},
        {kLongNameDecomposed, "", "24/24", kFull},
        {"Nguyễn Huỳnh Phương ", "Quỳn", "24/24", kFull},
        {"Nguyễn Huỳnh Phương ", "Quỳnh", "25/24", kFull},  // the commit will take 24
    };
    for (const Case& c : cases) {
        auto made = FieldWith(c.typed);
        made->Compose(c.composed, 0);
        Transform& counter = *made->transform().GetChild(kCounterPart);
        auto label = counter.gameObject()->GetComponent<Label>();
        EXPECT_EQ(label->text, c.counter) << c.typed << " + " << c.composed;
        EXPECT_EQ(label->color, c.colour) << c.typed << " + " << c.composed;
    }

    auto unlimited = FieldWith("Na");
    unlimited->characterLimit = 0;
    unlimited->Type("m");
    EXPECT_FALSE(unlimited->transform().GetChild(kCounterPart)->gameObject()->activeSelf())
        << "no limit, no counter";
}

TEST_F(InputTest, PastedTextLosesControlCharactersAndLineBreaks) {
    struct Case {
        const char* pasted;
        const char* kept;
    };
    const Case cases[] = {
        {"Bé\nNa", "BéNa"},       {"\tBé Na\r\n", "Bé Na"},       {"Tí\x07\x1b[0m", "Tí[0m"},
        {"Tí\u0085Tèo", "TíTèo"}, {"Tí\u2028Tèo\u2029", "TíTèo"}, {"Na 👍🏽", "Na 👍🏽"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldWith(c.pasted)->value(), c.kept) << c.pasted;
    }
}

TEST_F(InputTest, EnterLetsGoOfTheFieldAndSubmitsWhatItShows) {
    std::vector<std::string> submitted;
    field->onSubmit = [&](const std::string& text) { submitted.push_back(text); };
    field->Focus();
    RunFrames(1);
    ASSERT_TRUE(platform.textInputActive()) << "focused without a tap";
    Type("Bé ");
    Compose("Na", 2);
    Press(Key::Enter);
    EXPECT_EQ(submitted, std::vector<std::string>{"Bé Na"});
    EXPECT_FALSE(field->isSelected());
    EXPECT_FALSE(platform.textInputActive());
    EXPECT_FALSE(Shown(kCaretPart));
    EXPECT_EQ(FieldSprite(), "field");
    Press(Key::Enter);
    EXPECT_EQ(submitted.size(), 1u) << "a field let go takes no Enter";
}

}  // namespace
