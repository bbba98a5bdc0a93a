#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class Transform;

// What a script needs of the program it drives.
struct ScriptHost {
    // The current screen's name (the `screen` command).
    std::function<std::string()> screenName;
    // The current screen's root, where every PATH starts.
    std::function<Transform*()> screenRoot;
    // Writes a screenshot, whole or not at all: why the file cannot be written, or an empty text
    // when it was. Unset: no screenshots here.
    std::function<std::string(const std::string& file)> screenshot;
    // The program's own commands: the first word of a line, and what it does with the rest. It
    // returns what to print (nothing when empty) and throws std::exception when it fails.
    std::map<std::string, std::function<std::string(const std::string& rest)>> commands;
    // Where a design rectangle was last drawn on the window, in its coordinates (`dump` gives
    // each widget's as "rect"). Unset: dumps carry no rect.
    std::function<Rect(const Rect& design)> windowRect;
    // The picture the current screen shares (its PNG bytes, as the player's share hands them on);
    // throws std::exception saying why there is none. Unset: nothing shares in this run.
    std::function<std::string()> sharedPicture;
};

// Plays a script against a running world, one command a line, each carried out before the next
// line is read and its output flushed, so another program can drive the game through a pipe.
// Commands tap, wheel, type, compose, key and app run the one frame that handles their event;
// game time stands still in the background, so `wait` there is refused rather than run for ever.
// Every frame a command runs is due (World::DueAt): a screen at rest never holds a script played
// in a window.
class ScriptRunner {
public:
    ScriptRunner(World& world, ScriptHost host, std::ostream& out, std::ostream& err);

    // Runs until the script ends, `quit`, or the game quits: 0. A failed command prints
    // "script:LINE: what was expected, what was found" to `err` and gives 1.
    int Run(std::istream& script);

private:
    void Execute(const std::string& line);
    void RunFrames(long frames);
    void RunSeconds(double seconds);
    void Tap(const std::string& path);
    void Key(const std::string& name);
    void Wheel(const std::string& rest);
    void App(const std::string& state);
    void Dump(const std::string& path);
    void Expect(const std::string& rest);
    void Shot(const std::string& file);
    void Share(const std::string& file);
    // Fails the line naming `file` and why it could not be written, unless `why` is empty.
    static void ExpectWritten(const std::string& file, const std::string& why);
    void RunOwnCommand(const std::function<std::string(const std::string&)>& command,
                       const std::string& rest);
    Transform& Widget(const std::string& path);

    World& m_World;
    ScriptHost m_Host;
    std::ostream& m_Out;
    std::ostream& m_Err;
    bool m_bQuit = false;
};

}  // namespace engine
