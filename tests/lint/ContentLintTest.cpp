/*
 * Feeds the content checker small JSON documents and compares the lines it reports word for word.
 * A reported line holds the document's name, the one-based position of the item, or "-" when the
 * fault concerns the whole document, and the message. The fault tests start from one sound
 * question and alter a single member, so an unexpected extra complaint fails just as a missing one
 * does. The final test runs the same checker over the shipped questions and stories.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ContentLint.h"
#include "engine/assets/Resources.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlTextMeasurer.h"

namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

// The checker on the build's fonts and templates.
class ContentLintTest : public ::testing::Test {
protected:
    Lines Check(const json& document) { return lint.Check("q.json", document.dump()); }

    // Must stay free of faults, because the tests expect exactly the lines caused by their own
    // change. Answer b is the right one.
    static json Question(int id = 1) {
        return {{"id", id},
                {"cauhoi", "Con gì biết bay?"},
                {"a", "Con gà"},
                {"b", "Con chim"},
                {"c", "Con chó"},
                {"d", "Con mèo"},
                {"dapandung", "b"},
                {"gt_a", ""},
                {"gt_b", "Chim thì bay chứ sao!"},
                {"gt_c", ""},
                {"gt_d", ""},
                {"nickname", "Tí Lém"}};
    }
    static json Bank(std::vector<json> items) { return {{"Items", items}}; }

    // First: the checker reads the templates when it is made.
    struct AssetRoot {
        AssetRoot() { engine::Resources::SetRoot(ZEMBRIT_TEST_ASSETS); }
    } root;
    // Members are constructed in the order they are declared, and each of these is built from ones
    // above it: the measurer from the fonts, the fit from the measurer, the checker from fit and
    // coverage. Reordering them would hand over objects that do not exist yet.
    engine::FontLibrary fonts{std::string(ZEMBRIT_TEST_ASSETS) + "/Fonts"};
    engine::SdlTextMeasurer measurer{fonts};
    LabelFit fit{measurer};
    FontCoverage coverage{fonts};
    ContentLint lint{fit, coverage};
};

TEST_F(ContentLintTest, ABrokenDocumentIsNamedWithWhereItBreaks) {
    // The first text is 11 bytes long, so the reported byte 12 is the point just past its end. The
    // second shows that member names are case-sensitive.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"Items\": [", "q.json:-: not valid JSON at byte 12"},
        {"{\"items\": []}", "q.json:-: no member \"Items\""},
        {"{\"Items\": {}}", "q.json:-: \"Items\" is not a list"},
        {"{\"Items\": [3]}", "q.json:1: not an object"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(lint.Check("q.json", text), Lines{message}) << text;
    }
    EXPECT_TRUE(Check(Bank({Question()})).empty()) << "a good question";
}

TEST_F(ContentLintTest, EachFaultOfAQuestionIsOneLine) {
    struct Case {
        const char* member;
        json value;
        const char* message;
    };
    // "con gà!" counts as the same answer as "Con gà" because case and punctuation are ignored.
    // The bytes after "Con ga" are a combining grave accent: it looks like "gà" on screen, but NFC
    // requires the single composed letter.
    const Case cases[] = {
        {"dapandung", "e", "q.json:1: \"dapandung\" is \"e\", not one of a, b, c, d"},
        {"a", "", "q.json:1: answer a is empty"},
        {"cauhoi", "", "q.json:1: the question is empty"},
        {"c", "con gà!", "q.json:1: two answers are the same"},
        {"id", "1", "q.json:1: \"id\" is not a whole number"},
        {"gt_a", 5, "q.json:1: \"gt_a\" is not a string"},
        {"gt_b", "[b]chim", "q.json:1: \"gt_b\": [b] never closed"},
        {"gt_b", "chim[/b]", "q.json:1: \"gt_b\": [/b] with no [b] before it"},
        {"gt_b", "[b]a [b]b[/b][/b]", "q.json:1: \"gt_b\": [b] inside [b]"},
        {"cauhoi", "Con ga\xcc\x80 bay?", "q.json:1: \"cauhoi\" is not in Unicode NFC"},
        {"d", "Con 中", "q.json:1: \"d\" has characters the game's fonts lack: U+4E2D"},
        {"extra", "x", "q.json:1: unknown member \"extra\""},
    };
    for (const auto& c : cases) {
        json question = Question();
        // Replaces the member if the question has it and adds it if not, which is how "extra" gets
        // in.
        question[c.member] = c.value;
        EXPECT_EQ(Check(Bank({question})), Lines{c.message}) << c.member;
    }
    json missing = Question();
    missing.erase("nickname");
    EXPECT_EQ(Check(Bank({missing})), Lines{"q.json:1: missing \"nickname\""});
}

TEST_F(ContentLintTest, TextsMustFitTheLabelsThatShowThemAtTheirSmallestSize) {
    std::string longText;
    for (int i = 0; i < 80; ++i) {
        longText += "rất dài ";
    }
    for (const char* member : {"cauhoi", "a", "gt_a", "gt_b", "nickname"}) {
        json question = Question();
        question[member] = longText;
        auto lines = Check(Bank({question}));
        ASSERT_FALSE(lines.empty()) << member;
        // Only the last line is examined, since such a long text may draw other complaints before
        // it.
        EXPECT_TRUE(lines.back().find("does not fit its label") != std::string::npos)
            << lines.back();
    }
    // The body is three times as long as the title and still causes no line of its own.
    json story = {{"Id", 1}, {"Ten", longText}, {"NoiDung", longText + longText + longText}};
    auto lines = lint.Check("s.json", json{{"Items", {story}}}.dump());
    EXPECT_EQ(lines.size(), 1u) << "only the title must fit: the text scrolls";
}

TEST_F(ContentLintTest, RepeatedAndNearlyRepeatedQuestionsAreCaught) {
    // Differs from item 1 in case, spacing and the final question mark, none of which makes it
    // another question.
    json same = Question(2);
    same["cauhoi"] = "con gì   BIẾT bay";
    json near = Question(3);
    // Item 1 has four words, all of them among the seven here, so 4 of 7 distinct words are
    // shared, which is 57%.
    near["cauhoi"] = "Ngoài trời, con gì biết bay lượn?";
    json otherAnswers = near;
    // Shares 6 of 8 distinct words with item 3, or 75%, but one answer differs, and that is enough
    // to leave it unreported.
    otherAnswers["cauhoi"] = "Ngoài trời, con gì biết bay nhảy?";
    otherAnswers["d"] = "Con cá";
    json bà = Question(4);
    bà["cauhoi"] = "Con gì biết bà?";
    // The wording shares 3 of 5 distinct words with item 1, or 60%, which is more than the
    // reported pairs have. The different right answer is what keeps it out.
    bà["dapandung"] = "a";
    EXPECT_EQ(Check(Bank({Question(), same, near, otherAnswers, bà})),
              (Lines{"q.json:2: the same question as item 1",
                     "q.json:3: a near duplicate of item 1: the same answers, the same right "
                     "answer and 57% of the words in common",
                     "q.json:3: a near duplicate of item 2: the same answers, the same right "
                     "answer and 57% of the words in common"}))
        << "other answers, another right answer or another word (bà is not bay) are no duplicates";
}

// The documents the game ships, read as the game reads them.
TEST_F(ContentLintTest, TheShippedContentIsSoundAndLargeEnough) {
    // The numbers are the fewest items each document may hold.
    for (const auto& [name, least] : {std::pair{"questions", 400}, std::pair{"stories", 60}}) {
        std::string path = std::string(ZEMBRIT_TEST_ASSETS) + "/Data/" + name + ".json";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(lint.Check(path, text.str()), Lines{});
        EXPECT_GE(json::parse(text.str())["Items"].size(), static_cast<size_t>(least)) << name;
    }
}

}  // namespace
