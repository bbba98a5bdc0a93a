#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataQuestion.h"
#include "data/DataStory.h"
#include "data/JsonHelper.h"
#include "engine/assets/JsonScan.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/services/JobPool.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

// The helpers leave a loader added but unread: reading happens in its first frame, so a test must
// call RunFrames before it looks at the records or the flag.
class DataTest : public testing_support::SceneFixture {
protected:
    static std::shared_ptr<TextAsset> Document(const std::string& text) {
        return std::make_shared<TextAsset>(text);
    }
    // A start-scene loader holding `document` (or none), not yet started.
    Ref<DataQuestion> AddQuestionLoader(std::shared_ptr<TextAsset> document) {
        // AddComponent already makes this loader the DataQuestion::Instance, but the document is
        // not read until a frame runs, so it can still be handed over on the next line.
        auto loader = world->CreateObject("DataQuestion")->AddComponent<DataQuestion>();
        loader->g_oJSON_Question = std::move(document);
        return loader;
    }
    Ref<DataStory> AddStoryLoader(std::shared_ptr<TextAsset> document) {
        auto loader = world->CreateObject("DataStory")->AddComponent<DataStory>();
        loader->g_oJSON_Story = std::move(document);
        return loader;
    }
};

// What another behaviour of the start scene (the loading screen) sees in its first Update.
class FirstUpdateProbe : public ComponentOf<FirstUpdateProbe, Behaviour> {
public:
    // Set at the end of the first Update, so later frames can't overwrite what was seen in that
    // one. It also lets a test tell "saw nothing" from "never ran".
    bool updated = false;
    bool sawReadDone = false;
    size_t sawQuestions = 0;

    void Update(float) override {
        // With no loader in the world Instance is null, and the two other fields then keep their
        // defaults.
        if (!updated && DataQuestion::Instance) {
            sawReadDone = DataQuestion::Instance->g_bReadDone;
            sawQuestions = DataQuestion::Instance->g_Questions.size();
        }
        updated = true;
    }
};

// Ids 7 and 3 run against numeric order, so a reader that sorted its records would be caught. The
// [b] markup must come through untouched, and the second record leaves out all but two members.
const char* const kTwoQuestions = R"({"Items": [
    {"id": 7, "cauhoi": "Con gì đầu dê mình ốc?", "a": "Con dốc", "b": "Con dê", "c": "Con ốc",
     "d": "Con [b]bò[/b]", "dapandung": "a", "gt_a": "Dê + ốc = dốc.", "gt_b": "", "gt_c": "",
     "gt_d": "", "nickname": ""},
    {"id": 3, "cauhoi": "Thứ hai"}
]})";

TEST_F(DataTest, QuestionsKeepDocumentOrderAndTextAsWritten) {
    auto questions = JsonHelper::FromJson<Question>(kTwoQuestions);
    ASSERT_EQ(questions.size(), 2u);
    const Question& first = questions[0];
    EXPECT_EQ(first.id, 7);
    EXPECT_EQ(first.cauhoi, "Con gì đầu dê mình ốc?");
    EXPECT_EQ(first.a, "Con dốc");
    EXPECT_EQ(first.b, "Con dê");
    EXPECT_EQ(first.c, "Con ốc");
    EXPECT_EQ(first.d, "Con [b]bò[/b]");
    EXPECT_EQ(first.dapandung, "a");
    EXPECT_EQ(first.gt_a, "Dê + ốc = dốc.");
    EXPECT_EQ(first.gt_b, "");
    EXPECT_EQ(first.nickname, "");
    EXPECT_EQ(questions[1].id, 3);
    EXPECT_EQ(questions[1].cauhoi, "Thứ hai");
}

TEST_F(DataTest, MissingOrMistypedMembersReadAsEmptyTextAndZero) {
    auto questions = JsonHelper::FromJson<Question>(R"({"Items": [
        {"cauhoi": "Không có gì khác"},
        {"id": "7", "cauhoi": 5, "a": null, "b": ["x"], "dapandung": {"k": "a"}, "nickname": true},
        {"id": 2.5},
        {"id": 4294967296},
        {"id": -3},
        "không phải bản ghi"
    ]})");
    // FromJson keeps a place for the item that is only a string and fills it with a blank
    // Question, so six items give six entries. The loader drops such an item instead, as the test
    // of odd records further down shows.
    ASSERT_EQ(questions.size(), 6u);
    for (const Question& odd : {questions[0], questions[1]}) {
        EXPECT_EQ(odd.id, 0);
        for (const std::string& text : {odd.a, odd.b, odd.c, odd.d, odd.dapandung, odd.gt_a,
                                        odd.gt_b, odd.gt_c, odd.gt_d, odd.nickname}) {
            EXPECT_EQ(text, "");
        }
    }
    EXPECT_EQ(questions[0].cauhoi, "Không có gì khác");
    EXPECT_EQ(questions[1].cauhoi, "");
    // 2.5 is not cut down to 2, and 4294967296, which is past 32 bits, also reads as 0. A negative
    // id such as -3 is an ordinary value and stays.
    EXPECT_EQ(questions[2].id, 0);
    EXPECT_EQ(questions[3].id, 0);
    EXPECT_EQ(questions[4].id, -3);
    EXPECT_EQ(questions[5].cauhoi, "");
}

// Story keys carry capitals (Id, Ten, NoiDung) where question keys are lower case. A record with
// the right words in the wrong case must come back blank, just as if the members were absent.
TEST_F(DataTest, StoryMembersAreCaseSensitive) {
    auto stories = JsonHelper::FromJson<Story>(R"({"Items": [
        {"Id": 1, "Ten": "Ba chiếc đồng hồ", "NoiDung": "Dòng một\nDòng hai"},
        {"id": 2, "ten": "sai chữ hoa", "noidung": "sai chữ hoa"}
    ]})");
    ASSERT_EQ(stories.size(), 2u);
    EXPECT_EQ(stories[0].Id, 1);
    EXPECT_EQ(stories[0].Ten, "Ba chiếc đồng hồ");
    EXPECT_EQ(stories[0].NoiDung, "Dòng một\nDòng hai");
    EXPECT_EQ(stories[1].Id, 0);
    EXPECT_EQ(stories[1].Ten, "");
    EXPECT_EQ(stories[1].NoiDung, "");
}

TEST_F(DataTest, LoaderReadsItsDocumentInItsFirstFrameBeforeAnyUpdate) {
    // The probe is older than the loader, so it updates first: only Start-before-Update saves it.
    auto probe = world->CreateObject("LoadingScreen")->AddComponent<FirstUpdateProbe>();
    auto loader = AddQuestionLoader(Document(kTwoQuestions));
    // Instance is set as soon as the component is added, before its document has been read. Code
    // that needs the records must therefore look at g_bReadDone, not merely at Instance.
    EXPECT_EQ(DataQuestion::Instance, loader.Get());
    EXPECT_FALSE(loader->g_bReadDone);
    RunFrames(1);
    EXPECT_TRUE(probe->updated);
    EXPECT_TRUE(probe->sawReadDone);
    EXPECT_EQ(probe->sawQuestions, 2u);
    EXPECT_EQ(loader->GetNumberQuestion(), 2);
    EXPECT_TRUE(log.empty());
}

// The flag means that reading has ended, not that it went well: a broken document still raises it,
// over an empty bank, so whatever waits for the flag is not held up for good. The log line is the
// one sign of the failure.
TEST_F(DataTest, UnreadableDocumentGivesEmptyBankOneLogLineAndRaisedFlag) {
    struct Case {
        std::string what;
        std::string text;
        std::string problem;
    };
    // Bytes count from 1. The cut-short text is 11 bytes long, so its fault lies at byte 12, just
    // past the end. The stray comma is noticed at the closing brace after it, byte 21. The number
    // 1e400 fills bytes 30 to 34 and is reported at its last byte.
    const std::vector<Case> cases = {
        {"empty document", "", "empty"},
        {"cut short", R"({"Items": [)", "byte 12"},
        {"stray comma", R"({"Items": [{"id": 1,}]})", "byte 21"},
        {"no Items", R"({"items": []})", "\"Items\""},
        {"Items not an array", R"({"Items": {"id": 1}})", "\"Items\""},
        {"array at the top", R"([{"id": 1}])", "\"Items\""},
        {"number no double holds", R"({"Items": [{"id": 1}, {"id": 1e400}]})",
         "number out of range at byte 34 (/Items/1/id)"},
        {"nested past all reason", R"({"Items": [)" + std::string(100'000, '['), "nested deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaders of earlier cases stay in the world, but each reads its document once, in its own
        // first frame. The one line expected below therefore comes from the loader just added.
        log.clear();
        auto loader = AddQuestionLoader(Document(c.text));
        RunFrames(1);
        EXPECT_TRUE(loader->g_bReadDone);
        EXPECT_TRUE(loader->g_Questions.empty());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("questions"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.problem), std::string::npos) << log[0];
    }
}

// A fault costs as little as it can: a member of the wrong kind falls back to its default and its
// record is kept, while an item that is not an object has no members to keep and is dropped. Each
// fault leaves one line with the path to it.
TEST_F(DataTest, OddRecordsAndMembersAreLoggedWhereTheyLieAndCostOnlyThemselves) {
    struct Case {
        std::string record;
        std::string line;
        size_t kept;  // of the odd record and a sound one after it
    };
    // The id has three separate complaints. A text such as "7" is not a number at all; 2.5 is a
    // number but not whole; 1e300 and 2147483648 are whole but do not fit 32 bits.
    const std::vector<Case> cases = {
        {R"("không phải bản ghi")", "questions: /Items/0: expected an object", 1},
        {R"([{"id": 1}])", "questions: /Items/0: expected an object", 1},
        {R"({"id": 1e300})", "questions: /Items/0/id: number out of range", 2},
        {R"({"id": 2147483648})", "questions: /Items/0/id: number out of range", 2},
        {R"({"id": -2147483649})", "questions: /Items/0/id: number out of range", 2},
        {R"({"id": 2.5})", "questions: /Items/0/id: expected a whole number", 2},
        {R"({"id": "7"})", "questions: /Items/0/id: expected a number", 2},
        {R"({"cauhoi": 5})", "questions: /Items/0/cauhoi: expected a text", 2},
        {R"({"nickname": {"k": "a"}})", "questions: /Items/0/nickname: expected a text", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        log.clear();
        auto loader = AddQuestionLoader(
            Document(R"({"Items": [)" + c.record + R"(, {"id": 2, "cauhoi": "Còn lại"}]})"));
        RunFrames(1);
        EXPECT_EQ(log, std::vector<std::string>{c.line});
        ASSERT_EQ(loader->g_Questions.size(), c.kept);
        // The sound record comes last, so back() finds it whether or not the odd one before it was
        // kept.
        EXPECT_EQ(loader->g_Questions.back().cauhoi, "Còn lại");
        EXPECT_EQ(loader->g_Questions.back().id, 2);
    }
}

TEST_F(DataTest, WholeNumbersAtTheEdgesOf32BitsAreKept) {
    // The value counts and not the spelling, so 7.0 is a whole number and -0 is plain 0; neither
    // may leave a log line.
    auto loader = AddQuestionLoader(Document(
        R"({"Items": [{"id": 2147483647}, {"id": -2147483648}, {"id": 7.0}, {"id": -0}]})"));
    RunFrames(1);
    ASSERT_EQ(loader->g_Questions.size(), 4u);
    EXPECT_EQ(loader->g_Questions[0].id, 2147483647);
    // The lowest 32-bit value is written as a subtraction because the minus sign is not part of a
    // literal: 2147483648 alone does not fit an int.
    EXPECT_EQ(loader->g_Questions[1].id, -2147483647 - 1);
    EXPECT_EQ(loader->g_Questions[2].id, 7);
    EXPECT_EQ(loader->g_Questions[3].id, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(DataTest, StoryLoaderNamesItsOwnDocument) {
    // A lone brace is a syntax error for either loader. What matters here is that the line speaks
    // of stories, since both loaders write to the same log.
    auto loader = AddStoryLoader(Document("{"));
    RunFrames(1);
    EXPECT_TRUE(loader->g_bReadDone);
    EXPECT_EQ(loader->GetNumberStory(), 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("stories"), std::string::npos) << log[0];
}

// An empty array is a valid document with nothing in it, unlike an empty text, which is logged as
// a fault. Both raise the flag over an empty bank, so only the log tells them apart.
TEST_F(DataTest, EmptyItemsGiveEmptyBankWithoutComplaint) {
    auto loader = AddQuestionLoader(Document(R"({"Items": []})"));
    RunFrames(1);
    EXPECT_TRUE(loader->g_bReadDone);
    EXPECT_TRUE(loader->g_Questions.empty());
    EXPECT_TRUE(log.empty());
}

// With no document at all nothing is read, and the flag stays down however many frames pass. This
// differs from an empty or broken document, which does raise it.
TEST_F(DataTest, MissingDocumentLeavesTheFlagDown) {
    auto questions = AddQuestionLoader(nullptr);
    auto stories = AddStoryLoader(nullptr);
    RunFrames(3);
    EXPECT_FALSE(questions->g_bReadDone);
    EXPECT_FALSE(stories->g_bReadDone);
    EXPECT_TRUE(questions->g_Questions.empty());
}

TEST_F(DataTest, LoadAgainReplacesTheBank) {
    auto loader = AddQuestionLoader(Document(kTwoQuestions));
    RunFrames(1);
    // The loader lets go of a document once it has read it, so a second load needs a new one set
    // first.
    loader->g_oJSON_Question = Document(R"({"Items": [{"cauhoi": "Mới"}]})");
    loader->LoadQuestion();
    // Two questions and then one give 1 and not 3: LoadQuestion starts the bank afresh instead of
    // adding to it.
    ASSERT_EQ(loader->g_Questions.size(), 1u);
    EXPECT_EQ(loader->g_Questions[0].cauhoi, "Mới");
}

// Two loaders can exist at once, and the one added last holds Instance. When the older one goes it
// must leave the pointer alone, or code using the newer loader would suddenly find null; when the
// holder goes, the pointer must not be left dangling.
TEST_F(DataTest, InstanceIsClearedOnlyWhenItsOwnLoaderGoes) {
    auto older = AddQuestionLoader(Document(kTwoQuestions));
    auto newer = AddQuestionLoader(Document(kTwoQuestions));
    EXPECT_EQ(DataQuestion::Instance, newer.Get());
    Destroy(older->gameObject());
    RunFrames(1);
    EXPECT_EQ(DataQuestion::Instance, newer.Get());
    Destroy(newer->gameObject());
    RunFrames(1);
    EXPECT_EQ(DataQuestion::Instance, nullptr);
}

// Moving the pointers leaves the loaders as owners, and the weak pointers watch without keeping
// anything alive. If they have expired after the frame, the loader has dropped its document and
// LoadUnkept has kept no reference of its own either.
TEST_F(DataTest, TheShippedDocumentsAreLetGoOnceReadIntoTheirRecords) {
    auto questionText = Resources::LoadUnkept<TextAsset>("Data/questions");
    auto storyText = Resources::LoadUnkept<TextAsset>("Data/stories");
    ASSERT_TRUE(questionText && storyText);
    std::weak_ptr<TextAsset> questionsHeld = questionText;
    std::weak_ptr<TextAsset> storiesHeld = storyText;
    auto questions = AddQuestionLoader(std::move(questionText));
    auto stories = AddStoryLoader(std::move(storyText));
    RunFrames(1);
    ASSERT_TRUE(questions->g_bReadDone && stories->g_bReadDone);
    EXPECT_FALSE(questions->g_Questions.empty());
    EXPECT_TRUE(questionsHeld.expired()) << "a large bank's text would be held beside its records";
    EXPECT_TRUE(storiesHeld.expired());
}

TEST_F(DataTest, AReadAheadGivesItsLoaderWhatReadingInTheFirstFrameWould) {
    const std::string odd = R"({"Items": [{"id": 2.5, "cauhoi": "Một"}, "hai", {"cauhoi": 3}]})";
    auto expected = JsonHelper::ReadItems<Question>(odd, "questions");
    auto expectedLog = log;
    ASSERT_EQ(expectedLog.size(), 3u);
    log.clear();

    auto document = Document(odd);
    std::weak_ptr<TextAsset> held = document;
    auto loader = AddQuestionLoader(document);
    loader->readAhead = ItemsReadAhead<Question>(std::move(document), "questions");
    RunFrames(1);
    ASSERT_EQ(loader->g_Questions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(loader->g_Questions[i].cauhoi, expected[i].cauhoi);
        EXPECT_EQ(loader->g_Questions[i].id, expected[i].id);
    }
    EXPECT_EQ(log, expectedLog);
    EXPECT_TRUE(held.expired()) << "neither the loader nor its read-ahead holds the text";

    auto other = AddStoryLoader(Document(R"({"Items": [{"Ten": "Của nó"}]})"));
    other->readAhead = ItemsReadAhead<Story>(Document(R"({"Items": [{"Ten": "Khác"}]})"), "s");
    RunFrames(1);
    ASSERT_EQ(other->g_Stories.size(), 1u);
    EXPECT_EQ(other->g_Stories[0].Ten, "Của nó")
        << "a read-ahead of another document is passed over";
}

TEST_F(DataTest, ALoaderCopiedBeforeItsFirstFrameReadsTheSameDocumentItself) {
    auto document = Document(kTwoQuestions);
    auto original = AddQuestionLoader(document);
    original->readAhead = ItemsReadAhead<Question>(document, "questions");
    auto copy = world->Instantiate(*original->gameObject())->GetComponent<DataQuestion>();
    EXPECT_EQ(copy->g_oJSON_Question, document);
    EXPECT_EQ(copy->readAhead.document(), nullptr) << "the read-ahead stays with its loader";
    EXPECT_EQ(original->readAhead.document(), document);
    document.reset();
    RunFrames(1);
    for (const Ref<DataQuestion>& loader : {original, copy}) {
        EXPECT_TRUE(loader->g_bReadDone);
        ASSERT_EQ(loader->g_Questions.size(), 2u);
        EXPECT_EQ(loader->g_Questions[1].cauhoi, "Thứ hai");
    }
}

// The pool's inline mode, where a job runs only when a result is taken, on the taking thread: the
// test decides when a read-ahead reads.
class InlineReadAheadTest : public DataTest {
protected:
    InlineReadAheadTest() { JobPool::SetMode(JobPool::Mode::Inline); }
    ~InlineReadAheadTest() override { JobPool::SetMode(m_RunsMode); }

private:
    JobPool::Mode m_RunsMode = JobPool::mode();
};

TEST_F(InlineReadAheadTest, AReadAheadLogsOnlyWhenItsLoaderTakesTheRecords) {
    auto document = Document(R"({"Items": ["một", {"id": "hai"}]})");
    auto loader = AddQuestionLoader(document);
    loader->readAhead = ItemsReadAhead<Question>(std::move(document), "questions");
    JobPool::Submit([] { return 0; }).Take();  // runs the read-ahead's job first, on this thread
    EXPECT_TRUE(log.empty()) << "a job logs nothing itself";
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"questions: /Items/0: expected an object",
                                             "questions: /Items/1/id: expected a number"}));
    EXPECT_EQ(loader->g_Questions.size(), 1u);
}

// The loader would carry on past a mistyped member with nothing but a log line, so the empty log
// at the end is what makes such a slip in the real bank fail the test. The answer key must be one
// of the four lower-case letters; a capital A would not do.
TEST_F(DataTest, ShippedQuestionBankLoads) {
    auto loader = AddQuestionLoader(Resources::Load<TextAsset>("Data/questions"));
    RunFrames(1);
    ASSERT_TRUE(loader->g_bReadDone);
    ASSERT_FALSE(loader->g_Questions.empty());
    for (const Question& question : loader->g_Questions) {
        SCOPED_TRACE(question.cauhoi);
        EXPECT_FALSE(question.cauhoi.empty());
        EXPECT_TRUE(question.dapandung == "a" || question.dapandung == "b" ||
                    question.dapandung == "c" || question.dapandung == "d");
    }
    EXPECT_TRUE(log.empty());
}

// A story needs both a title and a body. Since a missing member reads as empty text without any
// log line, the two checks in the loop catch what the empty log can't.
TEST_F(DataTest, ShippedStoryCollectionLoads) {
    auto loader = AddStoryLoader(Resources::Load<TextAsset>("Data/stories"));
    RunFrames(1);
    ASSERT_TRUE(loader->g_bReadDone);
    ASSERT_GT(loader->GetNumberStory(), 0);
    for (const Story& story : loader->g_Stories) {
        EXPECT_FALSE(story.Ten.empty());
        EXPECT_FALSE(story.NoiDung.empty());
    }
    EXPECT_TRUE(log.empty());
}

// A document whose "Items" hold `record` alone.
std::string OneRecord(const std::string& record) {
    // The record is pasted in as it stands, so it may be broken JSON on purpose. The text before
    // it is 11 bytes long, which puts the record's first byte at byte 12 of the document; the byte
    // numbers expected further down build on this.
    return R"({"Items": [)" + record + "]}";
}

// Only the last value of a repeated key counts, for its faults too. A bad value followed by a good
// one leaves no line, and a good value followed by a bad one is lost: it does not serve as a
// fallback.
TEST_F(DataTest, AMemberGivenTwiceCountsAsGivenTheLastTime) {
    struct Case {
        std::string record;
        int32_t id;
        std::string a;
        std::vector<std::string> log;
    };
    // In the last case the final "a" stands before the final "id" in the text, yet the line about
    // id comes first. Lines within a record follow the order of the fields in Question, not the
    // order of the text.
    const std::vector<Case> cases = {
        {R"({"id": 1, "id": 2})", 2, "", {}},
        {R"({"id": "x", "id": 3})", 3, "", {}},
        {R"({"id": 2.5, "id": 4})", 4, "", {}},
        {R"({"id": 3, "id": "x"})", 0, "", {"questions: /Items/0/id: expected a number"}},
        {R"({"a": 5, "a": "kept"})", 0, "kept", {}},
        {R"({"a": "lost", "a": [1]})", 0, "", {"questions: /Items/0/a: expected a text"}},
        {R"({"a": "x", "id": 7, "a": {"b": 1}, "id": 7.5})",
         0,
         "",
         {"questions: /Items/0/id: expected a whole number",
          "questions: /Items/0/a: expected a text"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        log.clear();
        auto questions = JsonHelper::ReadItems<Question>(OneRecord(c.record), "questions");
        EXPECT_EQ(log, c.log);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].id, c.id);
        EXPECT_EQ(questions[0].a, c.a);
    }
}

// When "Items" comes again, the earlier array goes with its records and its complaints, so a fault
// can't be logged for good the moment it is met. If the last "Items" is not an array, the result
// is empty; the earlier array is not brought back.
TEST_F(DataTest, ALaterItemsReplacesAnEarlierOneWithWhatWasSaidOfIt) {
    struct Case {
        std::string text;
        std::vector<int32_t> ids;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {R"({"Items": [{"id": 1}], "Items": [{"id": 2}]})", {2}, {}},
        {R"({"Items": ["odd", {"id": "x"}], "Items": [{"id": 2}]})", {2}, {}},
        {R"({"Items": [{"id": "x"}], "Other": 1, "Items": [{"id": 2}, 7]})",
         {2},
         {"questions: /Items/1: expected an object"}},
        {R"({"Items": 5, "Items": [{"id": 2}]})", {2}, {}},
        {R"({"Items": [{"id": 1}], "Items": 5})", {}, {"questions: no \"Items\" array"}},
        {R"({"Items": [{"id": 1}], "Items": []})", {}, {}},
        // "Items" anywhere but at the top, and records anywhere but in it, are other members.
        {R"({"Other": [[{"id": 1}]], "Items": [{"x": {"Items": [5], "id": "no"}, "id": 6}]})",
         {6},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        std::vector<int32_t> ids;
        for (const Question& question : JsonHelper::ReadItems<Question>(c.text, "questions")) {
            ids.push_back(question.id);
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(DataTest, EscapesAndCharactersReadAsWritten) {
    struct Case {
        std::string json;  // a string as the document holds it
        std::string text;
    };
    const std::vector<Case> cases = {
        {R"("\"q\" \\ \/ \b\f\n\r\t")", "\"q\" \\ / \b\f\n\r\t"},
        {R"("\u0110\u1ea1i \u0041\u00e9")", "Đại Aé"},
        {R"("\ud83d\ude00 \uD83D\uDE00")", "😀 😀"},
        {R"("a\u0000b")", std::string("a\0b", 3)},
        {"\"Dê + ốc = dốc. 😀 \x7f \U0010FFFF\"", "Dê + ốc = dốc. 😀 \x7f \U0010FFFF"},
        {R"("")", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto questions =
            JsonHelper::ReadItems<Question>(OneRecord(R"({"cauhoi": )" + c.json + "}"), "q");
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].cauhoi, c.text);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(DataTest, NumbersOfEveryFormReadAsTheirValue) {
    struct Case {
        std::string number;
        int32_t id;
        std::vector<std::string> log;
    };
    const std::string kOutOfRange = "questions: /Items/0/id: number out of range";
    // The form is free as long as the value is whole: 1e2 is 100 and 0.5e1 is 5. 1e-400 is too
    // small for a double and becomes 0, which passes, while 1e-310 is still a tiny nonzero value
    // and so not whole. Integers too long for 64 bits cost only the member, unlike 1e400, which no
    // double holds and which costs the document.
    const std::vector<Case> cases = {
        {"1e2", 100, {}},
        {"0.5e1", 5, {}},
        {"-0", 0, {}},
        {"-0.0", 0, {}},
        {"1E+1", 10, {}},
        {"-2147483648", -2147483647 - 1, {}},
        {"123456789012345678", 0, {kOutOfRange}},
        {"1234567890123456789", 0, {kOutOfRange}},
        {"-9223372036854775809", 0, {kOutOfRange}},
        {"123456789012345678901234567890", 0, {kOutOfRange}},
        {"1e-400", 0, {}},
        {"1e-310", 0, {"questions: /Items/0/id: expected a whole number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        log.clear();
        auto questions =
            JsonHelper::ReadItems<Question>(OneRecord(R"({"id": )" + c.number + "}"), "questions");
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].id, c.id);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(DataTest, BrokenStringsAndNumbersAreNamedByTheParserAtTheirByte) {
    struct Case {
        std::string text;
        std::string line;
    };
    // The wording after the byte is the parser's own, compared in full, so a change in the
    // library's messages shows up here. None of the texts holds a line break, so the column equals
    // the byte.
    const std::string kAt = "questions: not valid JSON at byte ";
    const std::string kSays = " ([json.exception.parse_error.101] parse error at line 1, column ";
    const std::vector<Case> cases = {
        {OneRecord(R"({"cauhoi": "\ud83d"})"),
         kAt + "30" + kSays +
             "30: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF "
             "must be followed by U+DC00..U+DFFF; last read: '\"\\ud83d\"')"},
        {OneRecord(R"({"cauhoi": "\ude00"})"),
         kAt + "29" + kSays +
             "29: syntax error while parsing value - invalid string: surrogate U+DC00..U+DFFF "
             "must follow U+D800..U+DBFF; last read: '\"\\ude00')"},
        {OneRecord(R"({"cauhoi": "\x"})"),
         kAt + "25" + kSays +
             "25: syntax error while parsing value - invalid string: forbidden character after "
             "backslash; last read: '\"\\x')"},
        {OneRecord(R"({"cauhoi": "\u12"})"),
         kAt + "28" + kSays +
             "28: syntax error while parsing value - invalid string: '\\u' must be followed by 4 "
             "hex digits; last read: '\"\\u12\"')"},
        {OneRecord("{\"cauhoi\": \"tab\there\"}"),
         kAt + "27" + kSays +
             "27: syntax error while parsing value - invalid string: control character U+0009 "
             "(HT) must be escaped to \\u0009 or \\t; last read: '\"tab<U+0009>')"},
        {OneRecord("{\"cauhoi\": \"\xc3\"}"),
         kAt + "25" + kSays +
             "25: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last "
             "read: '\"\xc3\"')"},
        {OneRecord("{\"cauhoi\": \"\xed\xa0\x80\"}"),
         kAt + "25" + kSays +
             "25: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last "
             "read: '\"\xed\xa0')"},
        {OneRecord("{\"cauhoi\": \"\xc0\xaf\"}"),
         kAt + "24" + kSays +
             "24: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last "
             "read: '\"\xc0')"},
        {OneRecord(R"({"id": 01})"),
         kAt + "20" + kSays +
             "20: syntax error while parsing object - unexpected number literal; expected '}')"},
        {OneRecord(R"({"id": 1.})"),
         kAt + "21" + kSays +
             "21: syntax error while parsing value - invalid number; expected digit after '.'; "
             "last read: '1.}')"},
        {OneRecord(R"({"id": 1})") + " x",
         kAt + "24" + kSays +
             "24: syntax error while parsing value - invalid literal; last read: '1}]} x'; "
             "expected end of input)"},
        {"\xef\xbb{\"Items\": []}",
         kAt + "3" + kSays +
             "3: syntax error while parsing value - invalid BOM; must be 0xEF 0xBB 0xBF if "
             "given; last read: '\xef\xbb{')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        // A syntax error loses everything, even records that were complete before it: in the case
        // ending in " x" the whole array has been closed, and the result must still be empty.
        EXPECT_TRUE(JsonHelper::ReadItems<Question>(c.text, "questions").empty());
        EXPECT_EQ(log, std::vector<std::string>{c.line});
    }
}

// A full UTF-8 byte order mark is skipped, and a NUL byte ends the text. Without the second rule
// the "x" after the NUL would be a syntax error, like the trailing "x" in the test above.
TEST_F(DataTest, AByteOrderMarkAndAnEndAtNulAreRead) {
    for (const std::string& text : {"\xef\xbb\xbf" + OneRecord(R"({"id": 1})"),
                                    OneRecord(R"({"id": 1})") + std::string(1, '\0') + "x"}) {
        SCOPED_TRACE(text);
        auto questions = JsonHelper::ReadItems<Question>(text, "questions");
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].id, 1);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(DataTest, NestingUpToTheLimitIsReadAndPastItIsNot) {
    // The top object and "Items" are two levels: members nest up to the limit, no further.
    auto nested = [](size_t levels) {
        return OneRecord(R"({"id": 1, "x": )" + std::string(levels, '[') +
                         std::string(levels, ']') + "}");
    };
    // The record itself is the third level, after the top object and the array, so 64 - 3 = 61
    // brackets are the most that fit inside it.
    size_t deepest = JsonHelper::kMaxDepth - 3;
    EXPECT_EQ(JsonHelper::ReadItems<Question>(nested(deepest), "questions").size(), 1u);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(JsonHelper::ReadItems<Question>(nested(deepest + 1), "questions").empty());
    ASSERT_EQ(log.size(), 1u);
    std::string pointer = "/Items/0/x";
    // The first bracket lies at /Items/0/x and each further one a "/0" deeper. The 62nd, the first
    // past the limit, therefore has 61 of them in its path, and that path is what the log must
    // name.
    for (size_t i = 0; i < deepest; ++i) {
        pointer += "/0";
    }
    EXPECT_EQ(log[0], "questions: nested deeper than 64 levels at " + pointer);
}

// The second record lacks NoiDung and gets no line for it: a missing member is fine, one of the
// wrong kind is not. All the lines below belong to record 0.
TEST_F(DataTest, StoryMembersOfTheWrongKindAreLoggedByTheirKeys) {
    auto stories = JsonHelper::ReadItems<Story>(
        R"({"Items": [{"Id": "1", "Ten": 5, "NoiDung": ["x"]}, {"Id": 2, "Ten": "Hai"}]})",
        "stories");
    ASSERT_EQ(stories.size(), 2u);
    EXPECT_EQ(stories[0].Id, 0);
    EXPECT_EQ(stories[0].Ten, "");
    EXPECT_EQ(stories[1].Ten, "Hai");
    EXPECT_EQ(log, (std::vector<std::string>{"stories: /Items/0/Id: expected a number",
                                             "stories: /Items/0/Ten: expected a text",
                                             "stories: /Items/0/NoiDung: expected a text"}));
}

// These are the faults that make the loader end up with an empty bank. FromJson reports them to
// its caller as an exception instead, so nothing may appear in the log as well.
TEST_F(DataTest, FromJsonThrowsWhereTheLoaderWouldLoseTheWholeDocument) {
    for (const char* text : {"", "{", R"({"items": []})", R"({"Items": [{"id": 1e400}]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JsonHelper::FromJson<Question>(text), std::runtime_error);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(DataTest, ALargeBankReadsWholeAndInOrder) {
    constexpr int kCount = 20'000;
    std::string text = R"({"Items": [)";
    for (int i = 0; i < kCount; ++i) {
        text += R"({"id": )" + std::to_string(i) + R"(, "cauhoi": "Câu )" + std::to_string(i) +
                R"(", "dapandung": "a"}, )";
    }
    // The loop leaves a comma behind its last record, so one more item has to follow for the text
    // to be valid. Making that item a bad one also shows, by the index 20000 in its log line, that
    // items are still counted rightly at the end of a long array.
    text += R"("odd"]})";
    auto questions = JsonHelper::ReadItems<Question>(text, "questions");
    ASSERT_EQ(questions.size(), static_cast<size_t>(kCount));
    // Steps of 997 sample 21 records, from 0 to 19940, which is enough to notice one lost or
    // shifted along the way.
    for (int i = 0; i < kCount; i += 997) {
        EXPECT_EQ(questions[i].id, i);
        EXPECT_EQ(questions[i].cauhoi, "Câu " + std::to_string(i));
    }
    EXPECT_EQ(log, std::vector<std::string>{"questions: /Items/20000: expected an object"});
}

// The bank as a reader that builds the whole document before it reads a record reads it: what
// ReadItems gives for any text must be this, record for record and line for line.
class WholeDocumentReader {
public:
    // The order of the checks matters: json::parse throws on bad syntax and on numbers out of
    // range, so the scan goes first and turns such a text into a line. Each of the first two
    // branches leaves the records empty and exactly one line in the log.
    explicit WholeDocumentReader(const std::string& text) {
        if (text.empty()) {
            Say("the document is empty");
        } else if (auto fault = engine::JsonScan::FirstFault(text, JsonHelper::kMaxDepth)) {
            Say(Unreadable(*fault));
        } else {
            ReadItems(nlohmann::json::parse(text));
        }
    }

    std::vector<Question> questions;
    std::vector<std::string> log;

private:
    using json = nlohmann::json;

    static std::string Unreadable(const engine::JsonScan::Fault& fault) {
        std::string byte = std::to_string(fault.byte);
        switch (fault.kind) {
            case engine::JsonScan::Kind::Syntax:
                return "not valid JSON at byte " + byte + " (" + fault.what + ")";
            case engine::JsonScan::Kind::NumberOutOfRange:
                return "number out of range at byte " + byte + " (" + fault.pointer +
                       "): the document cannot be read";
            case engine::JsonScan::Kind::TooDeep:
                // Leaves the switch for the return below it, which gives the path but no byte,
                // since depth is reported by place alone.
                break;
        }
        return "nested deeper than 64 levels at " + fault.pointer;
    }
    void ReadItems(const json& document) {
        // The json library keeps the last value of a repeated key, so this finds the last "Items"
        // with no further work; the same holds for repeated members in a record. On a top value
        // that is not an object, find gives end(), so an array at the top is reported as having no
        // "Items".
        auto items = document.find("Items");
        if (items == document.end() || !items->is_array()) {
            return Say("no \"Items\" array");
        }
        for (size_t i = 0; i < items->size(); ++i) {
            // Set before the item is looked at, because both the line below and those from Fault
            // take the path from it. Dropped items still use up their index.
            m_Where = "/Items/" + std::to_string(i);
            if (!(*items)[i].is_object()) {
                Say(m_Where + ": expected an object");
            } else {
                questions.push_back(Read((*items)[i]));
            }
        }
    }
    Question Read(const json& record) {
        Question question;
        // The id is read before the texts, and the texts in the order of the keys, which fixes the
        // order of the log lines that ReadItems has to match. Each entry of texts belongs to the
        // entry of keys at the same position, so the two lists must change together.
        question.id = Number(record, "id");
        std::string* texts[] = {&question.cauhoi, &question.a,       &question.b,
                                &question.c,      &question.d,       &question.dapandung,
                                &question.gt_a,   &question.gt_b,    &question.gt_c,
                                &question.gt_d,   &question.nickname};
        const char* keys[] = {"cauhoi", "a",    "b",    "c",    "d",       "dapandung",
                              "gt_a",   "gt_b", "gt_c", "gt_d", "nickname"};
        for (size_t i = 0; i < std::size(keys); ++i) {
            *texts[i] = Text(record, keys[i]);
        }
        return question;
    }
    std::string Text(const json& record, const char* key) {
        auto member = record.find(key);
        if (member == record.end()) {
            return {};
        }
        if (!member->is_string()) {
            Fault(key, "expected a text");
            return {};
        }
        return member->get<std::string>();
    }
    int32_t Number(const json& record, const char* key) {
        auto member = record.find(key);
        if (member == record.end()) {
            return 0;
        }
        if (!member->is_number()) {
            return Fault(key, "expected a number");
        }
        // A double holds both 32-bit limits exactly, so the comparisons below lose nothing.
        // Wholeness is tested first: 4294967296.5 is called not whole rather than out of range.
        // The range test has to come before the cast, which is undefined for a value that does not
        // fit.
        double value = member->get<double>();
        if (value != std::floor(value)) {
            return Fault(key, "expected a whole number");
        }
        if (value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            return Fault(key, "number out of range");
        }
        return static_cast<int32_t>(value);
    }
    // Returns the 0 that a faulty number reads as, so Number can log and return in one statement.
    // Text ignores the result and gives back an empty string.
    int32_t Fault(const char* key, const char* fault) {
        Say(m_Where + "/" + key + ": " + fault);
        return 0;
    }
    // The prefix must equal the name that the comparing test passes to ReadItems, or every line
    // would differ.
    void Say(const std::string& problem) { log.push_back("questions: " + problem); }

    // Path of the record being read, such as /Items/3, to which Fault adds the member's key.
    std::string m_Where;
};

// A question and what was logged, as one text to compare.
std::string Summary(const std::vector<Question>& questions, const std::vector<std::string>& log) {
    // One array per question, with the log lines as a last array, so a difference in a field, in
    // the number of records or in the order of lines shows in a single comparison.
    nlohmann::json summary = nlohmann::json::array();
    for (const Question& q : questions) {
        summary.push_back({q.id, q.cauhoi, q.a, q.b, q.c, q.d, q.dapandung, q.gt_a, q.gt_b, q.gt_c,
                           q.gt_d, q.nickname});
    }
    summary.push_back(log);
    // Parser messages can quote broken UTF-8 from the text they complain about, on which a strict
    // dump would throw. Here such bytes are replaced, and other characters beyond ASCII are
    // escaped, so a failure prints readably.
    return summary.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

TEST_F(DataTest, AnyTextReadsAsTheWholeDocumentReaderReadsIt) {
    const std::vector<std::string> seeds = {
        kTwoQuestions,
        R"({"Items": [{"id": 1, "id": 2, "cauhoi": "Con gì \"Đ\" \u0110\ud83d\ude00\n", "a": "x",
            "a": 5, "b": null, "c": true, "d": [1, {"x": 2}], "dapandung": {"k": "a"},
            "gt_a": "", "nickname": "Tèo"}, 5, [], "s", {"id": -0, "x": {"Items": [1]}},
            {"id": 2.5}, {"id": 1e2}, {"id": 4294967296}, {"id": -2147483648}, {"id": false}],
            "Other": [{"id": 9}], "Items2": 1})",
        R"({"Items": [{"id": 1}], "Items": [{"id": 2}, 3]})",
        R"([{"Items": [{"id": 1}]}])",
        "\xef\xbb\xbf" + OneRecord(R"({"id": 7, "cauhoi": "\xe1\xbb\xa5 \xf0\x9f\x98\x80"})"),
        OneRecord(R"({"x": )" + std::string(61, '[') + std::string(61, ']') + "}"),
        std::string(Resources::Load<TextAsset>("Data/questions")->text.substr(0, 1500)),
    };
    // Bytes that make and break JSON: structure, digits, escapes, UTF-8 leads and tails, controls.
    const std::vector<std::string> pieces = {"{",
                                             "}",
                                             "[",
                                             "]",
                                             "\"",
                                             ":",
                                             ",",
                                             "\\",
                                             " ",
                                             "\n",
                                             "0",
                                             "1",
                                             "9",
                                             "e",
                                             "E",
                                             ".",
                                             "-",
                                             "+",
                                             "u",
                                             "t",
                                             "n",
                                             "\xc3",
                                             "\xa0",
                                             "\x80",
                                             "\xbf",
                                             "\xed",
                                             "\xf0",
                                             "\xf4",
                                             "\x90",
                                             "\xff",
                                             std::string(1, '\0'),
                                             "\x1f",
                                             "\x7f",
                                             "\xef",
                                             "\\u",
                                             "\\ud83d",
                                             "\\ude00",
                                             "\"id\"",
                                             "\"Items\"",
                                             "\"a\"",
                                             "1e400",
                                             "99999999999999999999",
                                             "true",
                                             "null"};
    std::mt19937 random(20240);
    auto pick = [&](size_t count) { return static_cast<size_t>(random() % count); };
    std::vector<std::string> texts;
    for (const std::string& seed : seeds) {
        for (size_t length = 0; length < seed.size(); length += 7) {
            texts.push_back(seed.substr(0, length));
        }
        for (int i = 0; i < 600; ++i) {
            std::string text = seed;
            for (size_t edits = 1 + pick(3); edits > 0; --edits) {
                size_t at = pick(text.size() + 1);
                const std::string& piece = pieces[pick(pieces.size())];
                switch (pick(3)) {
                    case 0:
                        text.erase(at, 1 + pick(3));
                        break;
                    case 1:
                        text.insert(at, piece);
                        break;
                    default:
                        text.replace(at, 1, piece);
                        break;
                }
            }
            texts.push_back(text);
        }
    }
    for (const std::string& text : texts) {
        log.clear();
        WholeDocumentReader whole(text);
        auto questions = JsonHelper::ReadItems<Question>(text, "questions");
        ASSERT_EQ(Summary(questions, log), Summary(whole.questions, whole.log))
            << nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    }
}

}  // namespace
