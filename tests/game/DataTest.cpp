#include <memory>
#include <string>
#include <vector>

#include "data/DataQuestion.h"
#include "data/DataStory.h"
#include "data/JsonHelper.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

class DataTest : public testing_support::SceneFixture {
protected:
    static std::shared_ptr<TextAsset> Document(const std::string& text) {
        return std::make_shared<TextAsset>(text);
    }
    // A start-scene loader holding `document` (or none), not yet started.
    Ref<DataQuestion> AddQuestionLoader(std::shared_ptr<TextAsset> document) {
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
    bool updated = false;
    bool sawReadDone = false;
    size_t sawQuestions = 0;

    void Update(float) override {
        if (!updated && DataQuestion::Instance) {
            sawReadDone = DataQuestion::Instance->g_bReadDone;
            sawQuestions = DataQuestion::Instance->g_Questions.size();
        }
        updated = true;
    }
};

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
    EXPECT_EQ(questions[2].id, 0);
    EXPECT_EQ(questions[3].id, 0);
    EXPECT_EQ(questions[4].id, -3);
    EXPECT_EQ(questions[5].cauhoi, "");
}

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
    EXPECT_EQ(DataQuestion::Instance, loader.Get());
    EXPECT_FALSE(loader->g_bReadDone);
    RunFrames(1);
    EXPECT_TRUE(probe->updated);
    EXPECT_TRUE(probe->sawReadDone);
    EXPECT_EQ(probe->sawQuestions, 2u);
    EXPECT_EQ(loader->GetNumberQuestion(), 2);
    EXPECT_TRUE(log.empty());
}

TEST_F(DataTest, UnreadableDocumentGivesEmptyBankOneLogLineAndRaisedFlag) {
    struct Case {
        std::string what;
        std::string text;
        std::string problem;
    };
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

TEST_F(DataTest, OddRecordsAndMembersAreLoggedWhereTheyLieAndCostOnlyThemselves) {
    struct Case {
        std::string record;
        std::string line;
        size_t kept;  // of the odd record and a sound one after it
    };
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
        EXPECT_EQ(loader->g_Questions.back().cauhoi, "Còn lại");
        EXPECT_EQ(loader->g_Questions.back().id, 2);
    }
}

TEST_F(DataTest, WholeNumbersAtTheEdgesOf32BitsAreKept) {
    auto loader = AddQuestionLoader(Document(
        R"({"Items": [{"id": 2147483647}, {"id": -2147483648}, {"id": 7.0}, {"id": -0}]})"));
    RunFrames(1);
    ASSERT_EQ(loader->g_Questions.size(), 4u);
    EXPECT_EQ(loader->g_Questions[0].id, 2147483647);
    EXPECT_EQ(loader->g_Questions[1].id, -2147483647 - 1);
    EXPECT_EQ(loader->g_Questions[2].id, 7);
    EXPECT_EQ(loader->g_Questions[3].id, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(DataTest, StoryLoaderNamesItsOwnDocument) {
    auto loader = AddStoryLoader(Document("{"));
    RunFrames(1);
    EXPECT_TRUE(loader->g_bReadDone);
    EXPECT_EQ(loader->GetNumberStory(), 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("stories"), std::string::npos) << log[0];
}

TEST_F(DataTest, EmptyItemsGiveEmptyBankWithoutComplaint) {
    auto loader = AddQuestionLoader(Document(R"({"Items": []})"));
    RunFrames(1);
    EXPECT_TRUE(loader->g_bReadDone);
    EXPECT_TRUE(loader->g_Questions.empty());
    EXPECT_TRUE(log.empty());
}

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
    loader->g_oJSON_Question = Document(R"({"Items": [{"cauhoi": "Mới"}]})");
    loader->LoadQuestion();
    ASSERT_EQ(loader->g_Questions.size(), 1u);
    EXPECT_EQ(loader->g_Questions[0].cauhoi, "Mới");
}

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

}  // namespace
