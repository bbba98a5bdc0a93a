#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundEvents.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

class ScriptRunnerTest : public testing_support::SceneFixture {
protected:
    // The order of the children matters to the scripts: 0 is the title, 1 the button and 1/0 its
    // face, which starts inactive.
    ScriptRunnerTest() {
        root = Build(R"({"name": "root", "children": [
            {"name": "title", "label": {"text": "Câu hỏi số : [b]1[/b]"}},
            {"name": "next", "size": [200, 100], "pos": [0, 300], "button": {},
             "children": [{"name": "face", "sprite": {"name": "e_1"}, "active": false}]}]})");
        // A click leaves two traces for a script to find: a label text with a real line break, and
        // one sound record. The handler reads `root` when it runs, so the built tree has to stay
        // in the member.
        root->transform().GetChild(1)->gameObject()->GetComponent<Button>()->SetOnClick(
            [this](GameObject*) {
                root->transform().GetChild(0)->gameObject()->GetComponent<Label>()->text =
                    "hai\nba";
                SoundEvents::Record("play click");
            });
    }

    int Play(const std::string& script) {
        std::istringstream in(script);
        ScriptHost host{[] { return std::string("__LOBBY__"); },
                        [this] { return &root->transform(); },
                        nullptr,
                        ownCommands,
                        nullptr,
                        sharedPicture};
        return ScriptRunner(*world, host, out, err).Run(in);
    }

    Ref<GameObject> root;
    std::map<std::string, std::function<std::string(const std::string&)>> ownCommands;
    // What the screen shares; unset, nothing.
    std::function<std::string()> sharedPicture;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ScriptRunnerTest, CommandsDriveTheWorldAndPrintWhatTheySee) {
    int status = Play(
        "# a comment, then a blank line\n\n"
        "frames 2\n"
        "screen\n"
        "expect screen __LOBBY__\n"
        "expect 0 text \"Câu hỏi số : [b]1[/b]\"\n"
        "tap 1\n"
        "expect 0 text hai\\nba\n"
        "expect 1/0 active false\n"
        "expect 1/0 sprite e_1\n"
        "sounds\n"
        "sounds\n"
        "dump 1\n"
        "quit\n"
        "frames 1000\n");
    EXPECT_EQ(status, 0) << err.str();
    // Two frames come from `frames 2` and one from the tap.
    EXPECT_EQ(world->frameCount(), 3u) << "nothing runs after quit";
    // The second `sounds` prints an empty line because the first one already took the record.
    // `dump` includes the inactive face and writes its keys in alphabetical order.
    EXPECT_EQ(
        out.str(),
        "__LOBBY__\nplay click\n\n"
        R"({"active":true,"children":[{"active":false,"children":[],"name":"face","sprite":"e_1"}],"name":"next"})"
        "\n");
}

TEST_F(ScriptRunnerTest, AFailingLineExitsOneNamingTheLineWhatWasExpectedAndWhatWasFound) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\njump 3\n", "script:2: unknown command jump\n"},
        {"expect 0 text nope\n",
         "script:1: expected 0 text \"nope\", found \"Câu hỏi số : [b]1[/b]\"\n"},
        {"expect screen __IN_GAME__\n", "script:1: expected screen __IN_GAME__, found __LOBBY__\n"},
        {"tap 7/2\n", "script:1: expected a widget at 7/2, found none\n"},
        {"frames lots\n", "script:1: expected a frame count, found \"lots\"\n"},
        {"wait nan\n", "script:1: expected seconds, found \"nan\"\n"},
        {"wait inf\n", "script:1: expected seconds, found \"inf\"\n"},
        {"wait -1\n", "script:1: expected seconds, found \"-1\"\n"},
        {"tap\n", "script:1: expected a widget path, found none\n"},
        {"expect\n", "script:1: expected a widget path, found none\n"},
        {"key insert\n",
         "script:1: expected back, enter, backspace, up, down, pageup, pagedown, home or end, "
         "found \"insert\"\n"},
        {"wheel 7/2 1\n", "script:1: expected a widget at 7/2, found none\n"},
        {"wheel 1 lots\n", "script:1: expected a number of notches, found \"lots\"\n"},
        {"wheel 1\n", "script:1: expected a number of notches, found \"\"\n"},
        {"shot a.png\n", "script:1: expected a renderer for shot, found none in this run\n"},
        {"share a.png\n", "script:1: expected a picture to share, found none in this run\n"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(Play(c.script), 1) << c.script;
        EXPECT_EQ(err.str(), c.message);
    }
}

TEST_F(ScriptRunnerTest, TheWheelAndTheScrollingKeysMoveTheViewTheyReach) {
    root = Build(R"({"name": "root", "children": [
        {"name": "list", "size": [400, 200], "scroll": {}, "children": [
            {"name": "rows", "size": [400, 1000]}]}]})");
    auto list = root->transform().GetChild(0)->gameObject()->GetComponent<ScrollView>();
    struct Case {
        const char* line;
        float position;
    };
    const Case cases[] = {
        {"wheel 0 2", 240},    {"wheel 0 -0.5", 180}, {"key down", 220}, {"key up", 180},
        {"key pagedown", 340}, {"key pageup", 180},   {"key end", 800},  {"key home", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Play(std::string(c.line) + "\n"), 0) << err.str();
        EXPECT_FLOAT_EQ(list->position(), c.position);
    }
}

TEST_F(ScriptRunnerTest, AFoundTextIsQuotedSoThatItReadsBackAsTheValue) {
    // The value holds quotes, a backslash followed by the letter n, and a real line break, so
    // escaping that confused the last two would show.
    root->transform().GetChild(0)->gameObject()->GetComponent<Label>()->text = "a \"b\" \\n\nc";
    EXPECT_EQ(Play("expect 0 text x\n"), 1);
    std::string message = err.str();
    // Six is the length of "found ". The rest keeps the line break that ended the error line, and
    // that break ends the script line built from it below.
    std::string found = message.substr(message.find("found ") + 6);
    EXPECT_EQ(found, "\"a \\\"b\\\" \\\\n\\nc\"\n");
    EXPECT_EQ(Play("expect 0 text " + found), 0) << err.str();
}

TEST_F(ScriptRunnerTest, TheProgramsOwnCommandsTakeTheRestOfTheLine) {
    std::vector<std::string> seen;
    ownCommands["ads"] = [&](const std::string& rest) -> std::string {
        seen.push_back(rest);
        if (rest == "state") {
            return "none";
        }
        if (rest == "finish") {
            // The runner turns the exception into a failing line: its text follows the script
            // position, and the status becomes 1.
            throw std::runtime_error("expected an ad on screen, found none");
        }
        return {};
    };
    EXPECT_EQ(Play("ads b video ready\nads state\nads finish\n"), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"b video ready", "state", "finish"}));
    EXPECT_EQ(out.str(), "none\n") << "an empty answer prints nothing";
    EXPECT_EQ(err.str(), "script:3: expected an ad on screen, found none\n");
}

// An input method's composing, as a script drives it: shown in the field, typed only by `type`.
TEST_F(ScriptRunnerTest, ComposeShowsTextBeingComposedInTheFocusedField) {
    root = Build(R"({"name": "root", "children": [
        {"name": "field", "size": [400, 80], "input": {}, "children": [
            {"name": "text", "label": {"text": ""}}, {"name": "hint"}, {"name": "caret"},
            {"name": "underline", "active": false}]}]})");
    int status = Play(
        "tap 0\n"
        "compose \"Phư\"\n"
        "expect 0/0 text Phư\n"
        "expect 0/3 active true\n"
        "type Phương\n"
        "expect 0/0 text Phương\n"
        "expect 0/3 active false\n"
        "compose Na\n"
        "compose \"\"\n"
        "expect 0/0 text Phương\n");
    EXPECT_EQ(status, 0) << err.str();
}

TEST_F(ScriptRunnerTest, ShareWritesThePictureTheScreenSharesWholeOrSaysWhyNot) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("zembrit-script-share-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path card = folder / "card.png";
    std::ofstream(card) << "an earlier card";
    bool onScreen = true;
    sharedPicture = [&onScreen]() -> std::string {
        if (!onScreen) {
            throw std::runtime_error("expected a result board on screen, found none");
        }
        return "the card's bytes";
    };
    struct Case {
        const char* what;
        bool onScreen;
        std::string line;
        std::string message;  // empty when it passes
        const char* left;     // what card.png holds after it
    };
    const fs::path missing = folder / "no" / "c.png";
    const Case cases[] = {
        {"written over the earlier one", true, "share \"" + card.string() + "\"\n", "",
         "the card's bytes"},
        {"nothing shared: the host says why", false, "share " + card.string() + "\n",
         "script:1: expected a result board on screen, found none\n", "the card's bytes"},
        {"into a folder that is not there", true, "share " + missing.string() + "\n",
         "script:1: expected to write " + missing.string() +
             ", found it cannot be written (No such file or directory)\n",
         "the card's bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        onScreen = c.onScreen;
        err.str("");
        EXPECT_EQ(Play(c.line), c.message.empty() ? 0 : 1);
        EXPECT_EQ(err.str(), c.message);
        std::ifstream in(card, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.left);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "nothing left beside it";
    fs::remove_all(folder);
}

}  // namespace
