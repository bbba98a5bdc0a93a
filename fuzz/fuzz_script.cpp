#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzRun.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateReader.h"
#include "engine/audio/SoundEvents.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/null/NullPlatform.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"

namespace {

using namespace engine;

// A screen with something for every command: a label to expect, a button that changes it and
// shows a hidden child, a button of the back key, a text field with a hint, and a list that
// runs past its view for the wheel and the scrolling keys.
constexpr const char* kScreen = R"({"name": "screen", "size": [720, 1280], "children": [
    {"name": "title", "pos": [0, -500], "size": [600, 100],
     "label": {"text": "Câu hỏi số : [b]1[/b]"}},
    {"name": "next", "pos": [0, 300], "size": [200, 100], "button": {}, "sprite": {"name": "next"},
     "children": [{"name": "face", "sprite": {"name": "e_1"}, "active": false}]},
    {"name": "back", "pos": [-300, -580], "size": [100, 100], "button": {"back": true}},
    {"name": "name", "size": [500, 80], "input": {"limit": 12}, "children": [
        {"name": "text", "size": [500, 80], "label": {"text": "", "wrap": false}},
        {"name": "hint", "size": [500, 80], "label": {"text": "Tên của bạn"}}]},
    {"name": "list", "pos": [0, 450], "size": [400, 200],
     "scroll": {"fade": "fade", "indicator": "bar"},
     "children": [{"name": "rows", "size": [400, 1000]}]}]})";

// Two seconds of game time. The game quits when the budget is spent, which ends the script as
// the game's own quit would, so "frames 999999999" or "wait 1e12" costs a moment, not the run.
constexpr int kFrameBudget = 120;

class FrameBudget : public ComponentOf<FrameBudget, Behaviour> {
public:
    void Update(float) override {
        if (++m_Frames >= kFrameBudget) {
            Application::Quit();
        }
    }

private:
    int m_Frames = 0;
};

const Template& Screen() {
    static const std::shared_ptr<Template> screen = TemplateReader::Read(kScreen, "screen");
    return *screen;
}

Label& Title(GameObject& screen) {
    return *screen.transform().GetChild(0)->gameObject()->GetComponent<Label>();
}

void Wire(GameObject& screen) {
    Transform& root = screen.transform();
    root.GetChild(1)->gameObject()->GetComponent<Button>()->SetOnClick([&screen](GameObject* next) {
        Title(screen).text = "hai\nba";
        next->transform().GetChild(0)->gameObject()->SetActive(true);
        SoundEvents::Record("play click");
    });
    root.GetChild(2)->gameObject()->GetComponent<Button>()->SetOnClick(
        [&screen](GameObject*) { Title(screen).text = "back"; });
    root.GetChild(3)->gameObject()->GetComponent<Input>()->onSubmit =
        [&screen](const std::string& name) { Title(screen).text = name; };
}

}  // namespace

// The script is the input, run against that screen on the null backend. Whatever it says, it
// ends with 0, or with 1 and one line naming the script line at fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FreshRun run;
    NullPlatform platform;
    World world(platform);
    world.CreateObject("budget")->AddComponent<FrameBudget>();
    Ref<GameObject> screen = world.Instantiate(Screen().root());
    Wire(*screen);

    ScriptHost host{[] { return std::string("__FUZZ__"); },
                    [&] { return &screen->transform(); },
                    nullptr,
                    {{"echo", [](const std::string& rest) { return rest; }}},
                    nullptr,
                    nullptr};
    std::istringstream script(fuzz::Text(data, size));
    std::ostringstream out;
    std::ostringstream err;
    const int status = ScriptRunner(world, host, out, err).Run(script);
    fuzz::Require(status == 0 ? err.str().empty() : err.str().starts_with("script:"),
                  "a script ends with 0, or 1 naming the line at fault");
    return 0;
}
