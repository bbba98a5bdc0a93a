#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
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
    // The question with its options a-d set, in order.
    static json WithOptions(json question, const std::array<std::string, 4>& options) {
        const char* const letters[] = {"a", "b", "c", "d"};
        for (size_t k = 0; k < options.size(); ++k) {
            question[letters[k]] = options[k];
        }
        return question;
    }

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

TEST_F(ContentLintTest, ARightExplanationMustAlsoFitTheDaysQuestionBoardWithItsExtraLines) {
    // Grown a few words at a time: the day's board, which adds the right answer and the streak,
    // is outgrown first, while the question board still holds the explanation.
    std::string explanation = "Chim";
    std::optional<std::string> first;
    for (int words = 0; words < 200 && !first; ++words) {
        explanation += " bay";
        json question = Question();
        question["gt_b"] = explanation;
        auto lines = Check(Bank({question}));
        if (!lines.empty()) {
            first = lines.back();
        }
    }
    ASSERT_TRUE(first);
    EXPECT_NE(first->find("the right explanation on the day's question board"), std::string::npos)
        << *first;
}

TEST_F(ContentLintTest, RepeatedAndNearlyRepeatedQuestionsAreCaught) {
    json same = Question(2);
    same["cauhoi"] = "con gì   BIẾT bay";
    json near = Question(3);
    near["cauhoi"] = "Ngoài trời, con gì biết bay lượn?";
    EXPECT_EQ(Check(Bank({Question(), same, near})),
              (Lines{"q.json:2: the same question as item 1",
                     "q.json:3: a near duplicate of item 1: the same answers, the same right "
                     "answer and 57% of the words in common",
                     "q.json:3: a near duplicate of item 2: the same answers, the same right "
                     "answer and 57% of the words in common"}));
}

TEST_F(ContentLintTest, AnAuthorCreditMustNotGiveTheAnswerAway) {
    struct Case {
        const char* nickname;
        const char* answer;
        const char* shared;  // empty when the credit gives nothing away
    };
    const Case cases[] = {
        {"Chim Sẻ Ồn Ào", "Con chim", "\"chim\""},
        {"CHÌM Nghỉm", "Con chim", "\"chìm\""},
        {"Dông Bão", "Mùa đông", "\"dông\""},
        {"Bóng Bay Xanh", "Quả bóng bay", "\"bóng\", \"bay\""},
        {"", "Thánh Gióng", "\"thánh\""},
        {"Gà Gáy Sớm", "Con gà", "\"gà\""},
        {"na.dai.dong", "Bé Na", "\"na\""},
        {"Ga Tàu Đêm", "Con gà", ""},
        {"Đi Học Sớm", "Đi bộ", ""},
        {"Chimmy", "Con chim", ""},
        {"Tí Lém", "Con chim", ""},
    };
    for (const auto& c : cases) {
        json question = Question();
        question["a"] = "Cục đá";
        question["b"] = c.answer;
        question["nickname"] = c.nickname;
        std::string shown = *c.nickname ? c.nickname : "Thánh Troll";
        Lines expected;
        if (*c.shared) {
            expected.push_back("q.json:1: the author \"" + shown +
                               "\" gives the answer away: " + c.shared + " in both");
        }
        EXPECT_EQ(Check(Bank({question})), expected) << c.nickname << " / " << c.answer;
    }
}

// `count` questions with these options, the right one first, each with its number in its text
// and its options so that no two are duplicates.
struct Batch {
    size_t count;
    std::array<const char*, 4> options;
};

TEST_F(ContentLintTest, TheRightAnswerMustNotBeGuessableByLengthOrByBeingTheLoneNegative) {
    const std::array<const char*, 4> longestRight = {"Dài nhất", "Ngắn", "Vừa", "Cụt"};
    const std::array<const char*, 4> shortestRight = {"Cụt", "Ngắn", "Vừa", "Dài nhất"};
    const std::array<const char*, 4> negativeRight = {"Không", "Có ăn", "Có uống", "Có chạy"};
    const std::array<const char*, 4> plain = {"Có", "Có ăn", "Có uống", "Có chạy"};
    const std::string longest = "q.json:-: the right answer is the longest option in ";
    const std::string negative = "q.json:-: the lone negative option is the right answer in ";
    struct Case {
        const char* name;
        std::vector<Batch> batches;
        Lines expected;
    };
    const Case cases[] = {
        {"right and longest every time",
         {{20, longestRight}},
         {longest + "100.0% of the 20 questions, above 30.0%"}},
        {"a tie of two shares the question",
         {{20, {"Dài nhất", "Cao nhất", "Vừa", "Cụt"}}},
         {longest + "50.0% of the 20 questions, above 30.0%"}},
        {"a tie of four is chance", {{20, {"Một", "Hai", "Bốn", "Năm"}}}, {}},
        {"at the bound", {{6, longestRight}, {14, shortestRight}}, {}},
        {"just above it",
         {{7, longestRight}, {13, shortestRight}},
         {longest + "35.0% of the 20 questions, above 30.0%"}},
        {"too few questions to judge", {{19, longestRight}}, {}},
        {"the lone negative right every time",
         {{20, negativeRight}},
         {negative + "20 of the 20 questions that have one (100.0%), above 30.0%"}},
        {"every negative opening, in any case",
         {{5, {"chẳng", "Có ăn", "Có uống", "Có chạy"}},
          {5, {"Chả!", "Có ăn", "Có uống", "Có chạy"}},
          {5, {"CHƯA", "Có ăn", "Có uống", "Có chạy"}},
          {5, negativeRight}},
         {negative + "20 of the 20 questions that have one (100.0%), above 30.0%"}},
        {"two negatives are no lone one", {{20, {"Không", "Chưa ăn", "Có", "Có chạy"}}}, {}},
        {"a lone negative that is wrong", {{20, {"Có", "Không ăn", "Có uống", "Có chạy"}}}, {}},
        {"only the whole word is a negative", {{20, {"Khổng", "Có ăn", "Có uống", "Có chạy"}}}, {}},
        {"too few lone negatives to judge", {{19, negativeRight}, {1, plain}}, {}},
    };
    for (const auto& c : cases) {
        std::vector<json> items;
        for (const Batch& batch : c.batches) {
            for (size_t i = 0; i < batch.count; ++i) {
                std::string number = std::to_string(items.size() + 1);
                std::array<std::string, 4> options;
                for (size_t k = 0; k < options.size(); ++k) {
                    options[k] = std::string(batch.options[k]) + " " + number;
                }
                json question = WithOptions(Question(static_cast<int>(items.size() + 1)), options);
                question["cauhoi"] = "Câu đố thứ " + number + "?";
                question["dapandung"] = "a";
                items.push_back(question);
            }
        }
        EXPECT_EQ(Check(Bank(items)), c.expected) << c.name;
    }
}

TEST_F(ContentLintTest, TheGuessingSharesAreSummedUpForEveryBank) {
    auto question = [](int id, const char* text, const std::array<std::string, 4>& options,
                       const char* right) {
        json q = WithOptions(Question(id), options);
        q["cauhoi"] = text;
        q["dapandung"] = right;
        return q;
    };
    json items[] = {
        // The right one alone longest: 1.
        question(1, "Con gì biết bay?", {"Con gà", "Con chim", "Con chó", "Con mèo"}, "b"),
        // Tied with two others: 1/3.
        question(2, "Con gì sủa?", {"Con dơi", "Con cò", "Con chó", "Con mèo"}, "c"),
        // The shortest: 0.
        question(3, "Con gì gáy sáng?", {"Con gà", "Con chim", "Con chó", "Con mèo"}, "a"),
        // Shorter than the lone negative, which is wrong: 0.
        question(4, "Con gì hót?", {"Con gà", "Con chim", "Không con nào", "Con mèo"}, "b"),
        // The lone negative, right and longest: 1.
        question(5, "Con gì đang ngủ?", {"Con gà", "Chưa biết", "Con chó", "Con mèo"}, "b"),
    };
    EXPECT_EQ(Check(Bank({std::begin(items), std::end(items)})), Lines{});
    ASSERT_TRUE(lint.Shares());
    EXPECT_EQ(lint.Shares()->Summary(),
              "the longest option is right in 46.7% of 5 questions, the lone negative in 1 of 2 "
              "(50.0%); each at most 30.0% once it counts 20 questions");
    lint.Check("s.json",
               json{{"Items", {{{"Id", 1}, {"Ten", "Tí"}, {"NoiDung", "Tí cười."}}}}}.dump());
    EXPECT_FALSE(lint.Shares()) << "a story collection has no answers to guess";
}

// Two questions that tell the same joke in other words, beside one of the same setting and one
// with the same ending that tell another.
TEST_F(ContentLintTest, AJokeToldTwiceInOtherWordsIsCaught) {
    auto question = [](const char* text, const std::array<std::string, 4>& options,
                       const char* why) {
        json q = WithOptions(Question(), options);
        q["cauhoi"] = text;
        q["dapandung"] = "c";
        q["gt_b"] = "";
        q["gt_c"] = why;
        return q;
    };
    json buckets = question(
        "Hai xô giống hệt nhau đều đầy nước tới miệng, một xô có cục đá đang nổi. Xô nào nặng hơn?",
        {"Xô có đá", "Xô không có đá", "Nặng bằng nhau", "Không biết được"},
        "Cục đá nổi đẩy nước tràn ra đúng bằng sức nặng của nó, nên hai xô vẫn nặng bằng nhau.");
    struct Case {
        const char* name;
        json other;
        bool caught;
    };
    const Case cases[] = {
        {"the same joke reworded",
         question("Hai chậu y hệt nhau đầy nước tới miệng, một chậu thả thêm cục đá nổi lềnh "
                  "bềnh. Chậu nào nặng hơn?",
                  {"Chậu có đá", "Chậu không đá", "Bằng nhau", "Chưa cân sao biết"},
                  "Đá nổi đẩy ra lượng nước nặng đúng bằng nó, nước tràn ra ngoài nên hai chậu "
                  "nặng bằng nhau."),
         true},
        {"the same setting, another joke",
         question("Hai xô giống hệt nhau đều đầy nước tới miệng. Xô nào có nhiều cá hơn?",
                  {"Xô bên trái", "Xô bên phải", "Chẳng xô nào có cá", "Nhiều bằng nhau"},
                  "Xô chỉ đựng nước thôi, có ai thả con cá nào vào đâu!"),
         false},
        {"the same ending, another setup",
         question("Một cân bông và một cân sắt, cái nào nặng hơn?",
                  {"Cân sắt", "Cân bông", "Nặng bằng nhau", "Không biết được"},
                  "Cùng một cân thì nặng bằng nhau, sắt chỉ trông nặng hơn thôi."),
         false},
    };
    for (const auto& c : cases) {
        Lines lines = Check(Bank({buckets, c.other}));
        ASSERT_LE(lines.size(), 1u) << c.name;
        EXPECT_EQ(!lines.empty(), c.caught) << c.name;
        if (c.caught) {
            EXPECT_TRUE(lines[0].starts_with("q.json:2: reads like item 1 reworded")) << lines[0];
        }
    }
}

// The documents the game ships, read as the game reads them.
std::string Shipped(const std::string& name) {
    std::ifstream in(std::string(ZEMBRIT_TEST_ASSETS) + "/Data/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ContentLintTest, TheShippedContentIsSoundAndLargeEnough) {
    for (const auto& [name, least] : {std::pair{"questions", 400}, std::pair{"stories", 60}}) {
        std::string text = Shipped(name);
        EXPECT_EQ(lint.Check(std::string(name) + ".json", text), Lines{});
        EXPECT_GE(json::parse(text)["Items"].size(), static_cast<size_t>(least)) << name;
    }
}

// Jokes the first bank told twice, in the words of the twin that was cut: put back into the
// shipped bank, each is caught against the twin that stayed (ids 44 and 66), and against nothing
// else. A third, the ice box of id 419 against id 134 with its answer turned round, is caught
// in the first bank alone: in the larger one its words stand in many questions, and its answers
// and explanations come to 23 % alike, under the bound.
TEST_F(ContentLintTest, ACutTwinPutBackIntoTheShippedBankIsCaught) {
    const json cut = json::parse(R"json([
        {"id": 124, "cauhoi": "Năm nay bố hơn Tí đúng 30 tuổi. Hỏi 10 năm nữa bố sẽ hơn Tí bao nhiêu tuổi?",
         "a": "40 tuổi", "b": "20 tuổi", "c": "Tùy năm nhuận", "d": "Vẫn 30 tuổi", "dapandung": "d",
         "gt_a": "Tí đâu có đứng yên chờ bố già đi một mình!", "gt_b": "",
         "gt_c": "Năm nhuận thì cả hai bố con cùng được thêm một ngày, công bằng lắm.",
         "gt_d": "Mỗi năm bố thêm một tuổi thì Tí cũng thêm một tuổi. Khoảng cách ấy không bao giờ đổi!",
         "nickname": "Hạt Tiêu Cay"},
        {"id": 297, "cauhoi": "Tủn cầm máy chụp ảnh kỷ niệm cả lớp. Trong ảnh ai cũng có mặt, đủ cả cô giáo, chỉ thiếu đúng một người. Ai?",
         "a": "Bạn đi muộn", "b": "Chính Tủn", "c": "Bác bảo vệ", "d": "Bạn ngủ gật", "dapandung": "b",
         "gt_a": "Không ai đi muộn cả, chỉ có người đứng sau ống kính.",
         "gt_b": "Người cầm máy luôn là người vắng mặt trong ảnh. Muốn có mặt thì phải nhờ cô giáo chụp hộ một kiểu.",
         "gt_c": "Bác bảo vệ đâu phải người trong lớp!", "gt_d": "", "nickname": "Gà Gáy Muộn"}
    ])json");
    const int kept[] = {44, 66};
    json bank = json::parse(Shipped("questions"));
    json& items = bank["Items"];
    auto itemOf = [&](int id) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]["id"] == id) {
                return std::to_string(i + 1);
            }
        }
        return std::string("no item with id ") + std::to_string(id);
    };
    Lines expected;
    for (size_t k = 0; k < cut.size(); ++k) {
        expected.push_back("q.json:" + std::to_string(items.size() + 1) + ": reads like item " +
                           itemOf(kept[k]) + " reworded");
        items.push_back(cut[k]);
    }
    Lines found;
    for (const std::string& line : Check(bank)) {
        found.push_back(line.substr(0, line.find(':', line.find("reworded"))));
    }
    EXPECT_EQ(found, expected);
}

}  // namespace
