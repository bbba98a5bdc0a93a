#include <functional>
#include <iterator>
#include <string>

#include "app/LoadingPaths.h"
#include "engine/automation/TreePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenScale.h"
#include "game/GamePaths.h"
#include "game/GamePlayController.h"
#include "game/ShareCardPaths.h"
#include "lobby/LobbyPaths.h"
#include "profile/PlayerRole.h"
#include "story/StoryPaths.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

enum class Kind { Object, Button, Label, Input, Grid, Scroll, Sprite, Face };

// Object accepts anything, so such a slot tests just existence and visibility. Face needs Button,
// Sprite and TweenScale together on one object. The other kinds ask for a single component and
// ignore whatever else the object carries, so a Button slot also passes on an object that has a
// Label.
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
    // Reached only by a value outside the enumerators; the switch has no default.
    return false;
}

struct Slot {
    WidgetPath path;
    Kind kind;
    bool hidden = false;  // hidden when the screen opens
};

class TemplateLayoutTest : public testing_support::SceneFixture {
protected:
    void Check(const char* templatePath, std::initializer_list<Slot> slots) {
        auto root = Spawn(templatePath);
        ASSERT_TRUE(root);
        for (const Slot& slot : slots) {
            SCOPED_TRACE(std::string(templatePath) + " " + slot.path.ToString());
            auto found = FindByPath(root->transform(), slot.path.ToString());
            ASSERT_TRUE(found && *found) << "missing";
            const GameObject& object = *(*found)->gameObject();
            EXPECT_TRUE(IsKind(object, slot.kind)) << "wrong widget kind";
            EXPECT_EQ(!object.activeSelf(), slot.hidden);
        }
    }
};

TEST_F(TemplateLayoutTest, TheLobbyHasEveryWidgetAtItsPath) {
    using namespace lobby_paths;
    Check(kTemplate, {
                         {kPlay, Kind::Button},
                         {kStory, Kind::Button},
                         {kExit, Kind::Button},
                         {kRate, Kind::Button},
                         {kTop, Kind::Button},
                         {kNickNameEditor, Kind::Object, true},
                         {kSubmitNickName, Kind::Button},
                         {kNickNameInput, Kind::Input},
                         {kNickNameText, Kind::Label},
                         {kNickNameHint, Kind::Label},
                         {kNickNameCaret, Kind::Sprite, true},
                         {kNickNameUnderline, Kind::Sprite, true},
                         {kNickNameCounter, Kind::Label},
                         {kWelcome, Kind::Label},
                         {kTopBoard, Kind::Object, true},
                         {kTopBoardBackdrop, Kind::Object},
                         {kCloseTopBoard, Kind::Button},
                         {kPlayerRank, Kind::Label},
                         {kPlayerScore, Kind::Label},
                         {kRowGrid, Kind::Grid},
                         {kRowTemplate, Kind::Object, true},
                         {kRowTemplate / kRowName, Kind::Label},
                         {kRowTemplate / kRowMedal, Kind::Sprite},
                         {kRowTemplate / kRowScore, Kind::Label},
                         {kRowTemplate / kRowRank, Kind::Label},
                     });
}

TEST_F(TemplateLayoutTest, TheNicknameEditorTakesWhatTheProfileKeeps) {
    auto root = Spawn(lobby_paths::kTemplate);
    ASSERT_TRUE(root);
    auto field = FindByPath(root->transform(), lobby_paths::kNickNameInput.ToString());
    ASSERT_TRUE(field && *field);
    auto input = (*field)->gameObject()->GetComponent<Input>();
    ASSERT_TRUE(input);
    EXPECT_EQ(input->characterLimit, static_cast<int>(PlayerRole::kNickNameLimit));
}

TEST_F(TemplateLayoutTest, TheStoryReaderHasEveryWidgetAtItsPath) {
    using namespace story_paths;
    Check(kTemplate, {
                         {kBack, Kind::Button},
                         {kCounter, Kind::Label},
                         {kTitle, Kind::Label},
                         {kScroll, Kind::Scroll},
                         {kContent, Kind::Label},
                         {kControlBar, Kind::Object, true},
                         {kNext, Kind::Button},
                     });
}

TEST_F(TemplateLayoutTest, TheLoadingScreenHasItsStatusLine) {
    Check(loading_paths::kTemplate, {{loading_paths::kStatus, Kind::Label}});
}

TEST_F(TemplateLayoutTest, TheGameScreenHasEveryWidgetAtItsPath) {
    using namespace game_paths;
    Check(kTemplate, {
                         {kQuestionPanel, Kind::Object},
                         {kQuestionText, Kind::Label},
                         {AnswerSlot(0), Kind::Button},
                         {AnswerSlot(1), Kind::Button},
                         {AnswerSlot(2), Kind::Button},
                         {AnswerSlot(3), Kind::Button},
                         {AnswerText(0), Kind::Label},
                         {AnswerText(1), Kind::Label},
                         {AnswerText(2), Kind::Label},
                         {AnswerText(3), Kind::Label},
                         {kQuestionNumber, Kind::Label},
                         {kNickname, Kind::Label},
                         {kTurnRemain, Kind::Label},
                         {kExplainText, Kind::Label},
                         {kExplainFace, Kind::Sprite},
                         {kQuestionBoardText, Kind::Label},
                         {kNextQuestion, Kind::Button},
                         {kQuestionBoardFace, Kind::Sprite},
                         {kQuestionBoardTitle, Kind::Label},
                         {kMatchMessage, Kind::Label},
                         {kNextMatch, Kind::Button},
                         {kNextMatchCaption, Kind::Label},
                         {kMatchAnswer, Kind::Label},
                         {kMatchPassed, Kind::Label},
                         {kMatchBest, Kind::Label},
                         {kMatchPercentile, Kind::Label},
                         {kMatchTitle, Kind::Label},
                         {kBackToMenu, Kind::Button},
                         {kShare, Kind::Button},
                         {kShareStatus, Kind::Sprite, true},
                         {kShareStatusText, Kind::Label},
                         {kFace, Kind::Face},
                         {kBackToLobby, Kind::Button},
                         {kSoundOn, Kind::Button},
                         {kSoundOff, Kind::Button},
                         {kCurScore, Kind::Label},
                         {kComplaintText, Kind::Label},
                         {kComplaintClose, Kind::Button},
                         {kTutorial, Kind::Object},
                         {kVideoOffer, Kind::Object, true},
                         {kWatchVideo, Kind::Button},
                         {kRefuseVideo, Kind::Button},
                     });
}

TEST_F(TemplateLayoutTest, TheMatchBoardsButtonsAndItsShareStatusLieApart) {
    using namespace game_paths;
    auto root = Spawn(kTemplate);
    ASSERT_TRUE(root);
    auto apart = [](const Rect& a, const Rect& b) {
        Rect both = a.Intersect(b);
        return both.w <= 0 || both.h <= 0;
    };
    const WidgetPath buttons[] = {kShare, kNextMatch, kBackToMenu};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        Rect touch = TouchArea(At(root, buttons[i]).WorldRect());
        for (size_t j = i + 1; j < std::size(buttons); ++j) {
            EXPECT_TRUE(apart(touch, TouchArea(At(root, buttons[j]).WorldRect())))
                << buttons[i].ToString() << " and " << buttons[j].ToString();
        }
        EXPECT_TRUE(apart(touch, At(root, kShareStatus).WorldRect()))
            << "the status covers " << buttons[i].ToString();
    }
    Rect panel = At(root, kMatchBoard / 0).WorldRect();
    Rect share = At(root, kShare).WorldRect();
    EXPECT_EQ(panel.Intersect(share), share) << "on the board's panel";
}

TEST_F(TemplateLayoutTest, TheShareCardHasEveryWidgetAtItsPath) {
    using namespace share_card_paths;
    Check(kTemplate, {
                         {kTitlePlate, Kind::Sprite},
                         {kFace, Kind::Sprite},
                         {kNicknamePlate, Kind::Sprite},
                         {kNickname, Kind::Label},
                         {kPanel, Kind::Sprite},
                         {kLines, Kind::Object},
                         {kPassed, Kind::Label},
                         {kBest, Kind::Label},
                         {kPercentile, Kind::Label},
                         {kStreak, Kind::Label},
                         {kDate, Kind::Label},
                         {kRibbon, Kind::Sprite},
                         {kTitle, Kind::Label},
                     });
}

TEST_F(TemplateLayoutTest, ModalBoardsCatchEveryTapAndTheExplanationLeavesTheAnswersFree) {
    using namespace game_paths;
    auto root = Spawn(kTemplate);
    ASSERT_TRUE(root);
    for (const WidgetPath& board : {kQuestionBoard, kMatchBoard, kComplaintBoard, kVideoOffer}) {
        SCOPED_TRACE(board.ToString());
        const Transform& modal = At(root, board);
        EXPECT_TRUE(modal.gameObject()->GetComponent<Collider>());
        EXPECT_GE(modal.size.x, 720);
        EXPECT_GE(modal.size.y, 1280);
    }
    Rect explanation = At(root, kExplainBoard).WorldRect();
    for (int slot = 0; slot < GamePlayController::NUMBER_ANSWER; ++slot) {
        Rect answer = At(root, AnswerSlot(slot)).WorldRect();
        EXPECT_LE(explanation.y + explanation.h, answer.y) << "answer " << slot;
    }
}

}  // namespace
