#include <functional>
#include <string>

#include "engine/automation/TreePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenScale.h"
#include "profile/PlayerRole.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

enum class Kind { Object, Button, Label, Input, Grid, Scroll, Sprite, Face };

bool IsKind(const GameObject& object, Kind kind) {
    switch (kind) {
        case Kind::Object:
            return true;
        case Kind::Button:
            return static_cast<bool>(object.GetComponent<Button>());
        case Kind::Label:
            return static_cast<bool>(object.GetComponent<Label>());
        case Kind::Input:
            return static_cast<bool>(object.GetComponent<Input>());
        case Kind::Grid:
            return static_cast<bool>(object.GetComponent<Grid>());
        case Kind::Scroll:
            return static_cast<bool>(object.GetComponent<ScrollView>());
        case Kind::Sprite:
            return static_cast<bool>(object.GetComponent<Sprite>());
        case Kind::Face:
            return object.GetComponent<Button>() && object.GetComponent<Sprite>() &&
                   object.GetComponent<TweenScale>();
    }
    return false;
}

struct Slot {
    const char* path;
    Kind kind;
    bool hidden = false;  // hidden when the screen opens
};

class TemplateLayoutTest : public testing_support::SceneFixture {
protected:
    void Check(const char* templatePath, std::initializer_list<Slot> slots) {
        auto root = Spawn(templatePath);
        ASSERT_TRUE(root);
        for (const Slot& slot : slots) {
            SCOPED_TRACE(std::string(templatePath) + " " + slot.path);
            auto found = FindByPath(root->transform(), slot.path);
            ASSERT_TRUE(found && *found) << "missing";
            const GameObject& object = *(*found)->gameObject();
            EXPECT_TRUE(IsKind(object, slot.kind)) << "wrong widget kind";
            EXPECT_EQ(!object.activeSelf(), slot.hidden);
        }
    }
};

TEST_F(TemplateLayoutTest, TheLobbyHasEveryWidgetAtItsPath) {
    Check("Templates/Lobby", {
                                 {"0/0", Kind::Button},      {"0/1", Kind::Button},
                                 {"0/2", Kind::Button},      {"0/3", Kind::Button},
                                 {"0/4", Kind::Button},      {"6", Kind::Object, true},
                                 {"6/0/1", Kind::Button},    {"6/0/2", Kind::Input},
                                 {"6/0/2/0", Kind::Label},   {"7/0", Kind::Label},
                                 {"8", Kind::Object, true},  {"8/1/0", Kind::Button},
                                 {"8/1/2/1", Kind::Label},   {"8/1/2/2", Kind::Label},
                                 {"8/1/4/0", Kind::Grid},    {"8/1/4/1", Kind::Object, true},
                                 {"8/1/4/1/0", Kind::Label}, {"8/1/4/1/1", Kind::Sprite},
                                 {"8/1/4/1/2", Kind::Label}, {"8/1/4/1/3", Kind::Label},
                             });
}

TEST_F(TemplateLayoutTest, TheNicknameEditorTakesWhatTheProfileKeeps) {
    auto root = Spawn("Templates/Lobby");
    ASSERT_TRUE(root);
    auto field = FindByPath(root->transform(), "6/0/2");
    ASSERT_TRUE(field && *field);
    auto input = (*field)->gameObject()->GetComponent<Input>();
    ASSERT_TRUE(input);
    EXPECT_EQ(input->characterLimit, static_cast<int>(PlayerRole::kNickNameLimit));
}

TEST_F(TemplateLayoutTest, TheStoryReaderHasEveryWidgetAtItsPath) {
    Check("Templates/FunStory", {
                                    {"0/0", Kind::Button},
                                    {"0/1", Kind::Label},
                                    {"1/1", Kind::Label},
                                    {"2/0", Kind::Scroll},
                                    {"2/0/0", Kind::Label},
                                    {"3", Kind::Object, true},
                                    {"3/0", Kind::Button},
                                });
}

TEST_F(TemplateLayoutTest, TheGameScreenHasEveryWidgetAtItsPath) {
    Check("Templates/Game",
          {
              {"0", Kind::Object},        {"0/0", Kind::Label},   {"1/0", Kind::Button},
              {"1/1", Kind::Button},      {"1/2", Kind::Button},  {"1/3", Kind::Button},
              {"1/0/0", Kind::Label},     {"1/1/0", Kind::Label}, {"1/2/0", Kind::Label},
              {"1/3/0", Kind::Label},     {"2/0", Kind::Label},   {"2/1", Kind::Label},
              {"2/2", Kind::Label},       {"3/1", Kind::Label},   {"3/2", Kind::Sprite},
              {"4/0/0", Kind::Label},     {"4/1", Kind::Button},  {"4/2", Kind::Sprite},
              {"4/3/0", Kind::Label},     {"5/0/0", Kind::Label}, {"5/1", Kind::Button},
              {"5/1/0", Kind::Label},     {"5/2", Kind::Label},   {"5/3", Kind::Label},
              {"5/4", Kind::Label},       {"5/5", Kind::Label},   {"5/6/0", Kind::Label},
              {"5/7", Kind::Button},      {"6", Kind::Face},      {"7/0", Kind::Button},
              {"7/1", Kind::Button},      {"7/2", Kind::Button},  {"7/3", Kind::Label},
              {"8/0/0", Kind::Label},     {"8/1", Kind::Button},  {"9", Kind::Object},
              {"10", Kind::Object, true}, {"10/1", Kind::Button}, {"10/4", Kind::Button},
          });
}

TEST_F(TemplateLayoutTest, ModalBoardsCatchEveryTapAndTheExplanationLeavesTheAnswersFree) {
    auto root = Spawn("Templates/Game");
    ASSERT_TRUE(root);
    Transform& t = root->transform();
    for (int board : {4, 5, 8, 10}) {
        SCOPED_TRACE(board);
        const Transform& modal = *t.GetChild(board);
        EXPECT_TRUE(modal.gameObject()->GetComponent<Collider>());
        EXPECT_GE(modal.size.x, 720);
        EXPECT_GE(modal.size.y, 1280);
    }
    Rect explanation = t.GetChild(3)->WorldRect();
    for (int slot = 0; slot < 4; ++slot) {
        Rect answer = t.GetChild(1)->GetChild(slot)->WorldRect();
        EXPECT_LE(explanation.y + explanation.h, answer.y) << "answer " << slot;
    }
}

}  // namespace
