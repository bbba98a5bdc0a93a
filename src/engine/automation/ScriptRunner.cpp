#include "engine/automation/ScriptRunner.h"

#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <type_traits>

#include "engine/audio/SoundEvents.h"
#include "engine/automation/TreeDump.h"
#include "engine/automation/TreePath.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/services/RegularFile.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// Splits off the first blank-separated word of `text`.
std::string TakeWord(std::string& text) {
    // A text of blanks only gives an empty word, which callers take as a missing argument.
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        text.clear();
        return {};
    }
    size_t end = text.find(' ', start);
    // For the last word `end` is npos; the length is then huge and substr cuts it to what is left.
    std::string word = text.substr(start, end - start);
    // Drops just the one blank after the word; further blanks stay in `text` for whoever reads the
    // rest.
    text = end == std::string::npos ? std::string{} : text.substr(end + 1);
    return word;
}

// A VALUE as written: optionally in double quotes (\" and \\ inside), and \n for a newline.
std::string Unquote(std::string text) {
    size_t start = text.find_first_not_of(' ');
    text = start == std::string::npos ? std::string{} : text.substr(start);
    // Both quotes must be there, the closing one as the very last character: a blank after it
    // makes the quotes part of the value. The size check keeps a lone quote from serving as both
    // ends.
    bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    if (quoted) {
        text = text.substr(1, text.size() - 2);
    }
    std::string value;
    for (size_t i = 0; i < text.size(); ++i) {
        // The '\0' stands for no next character, so a backslash at the very end is kept as it is.
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '\\' && next == 'n') {
            value += '\n';
            ++i;
        } else if (quoted && text[i] == '\\' && (next == '"' || next == '\\')) {
            value += next;
            ++i;
        } else {
            value += text[i];
        }
    }
    return value;
}

// The VALUE that Unquote reads back as `text`.
std::string Quote(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        // Escaping the backslash too keeps a literal backslash followed by n from being read back
        // as a newline.
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// A whole, finite, non-negative number: "nan" and "inf" are no amount of time to run.
template <class Number>
std::optional<Number> WholeNumber(const std::string& text) {
    if constexpr (std::is_floating_point_v<Number>) {
        return NumberText::WholeDouble(text);
    } else {
        Number value{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            return std::nullopt;
        }
        return value;
    }
}

template <class Number>
Number ParseNumber(const std::string& text, const char* what) {
    std::optional<Number> value = WholeNumber<Number>(text);
    if (!value || *value < 0) {
        throw std::invalid_argument(std::string("expected ") + what + ", found \"" + text + "\"");
    }
    return *value;
}
}  // namespace

ScriptRunner::ScriptRunner(World& world, ScriptHost host, std::ostream& out, std::ostream& err)
    : m_World(world), m_Host(std::move(host)), m_Out(out), m_Err(err) {}

int ScriptRunner::Run(std::istream& script) {
    std::string line;
    // Blank and comment lines count as well, so a reported number matches the script's own lines.
    // The quit flag is tested before getline, so no further input is waited for after quitting.
    for (int number = 1; !m_bQuit && std::getline(script, line); ++number) {
        // Scripts with Windows line ends leave a '\r' that would otherwise become part of the last
        // word.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        try {
            Execute(line);
        } catch (const std::exception& e) {
            m_Err << "script:" << number << ": " << e.what() << std::endl;
            return 1;
        }
        m_Out.flush();
        // Catches a game that quit during this line's frames, even when the line itself succeeded.
        m_bQuit = m_bQuit || Application::IsQuitting();
    }
    return 0;
}

void ScriptRunner::Execute(const std::string& line) {
    std::string rest = line;
    std::string command = TakeWord(rest);
    if (command.empty() || command.starts_with('#')) {
        return;
    }
    if (command == "frames") {
        RunFrames(ParseNumber<long>(TakeWord(rest), "a frame count"));
    } else if (command == "wait") {
        RunSeconds(ParseNumber<double>(TakeWord(rest), "seconds"));
    } else if (command == "tap") {
        Tap(TakeWord(rest));
    } else if (command == "type") {
        m_World.InjectEvent({PlatformEvent::Type::Text, {}, Unquote(rest), {}});
        RunFrames(1);
    } else if (command == "compose") {
        std::string composed = Unquote(rest);
        int cursor = static_cast<int>(CountCodePoints(composed));
        m_World.InjectEvent(
            {PlatformEvent::Type::Composition, {}, std::move(composed), {}, cursor});
        RunFrames(1);
    } else if (command == "key") {
        Key(TakeWord(rest));
    } else if (command == "wheel") {
        Wheel(rest);
    } else if (command == "app") {
        App(TakeWord(rest));
    } else if (command == "screen") {
        m_Out << m_Host.screenName() << "\n";
    } else if (command == "dump") {
        Dump(TakeWord(rest));
    } else if (command == "expect") {
        Expect(rest);
    } else if (command == "sounds") {
        m_Out << SoundEvents::TakeLine() << "\n";
    } else if (command == "shot") {
        Shot(Unquote(rest));
    } else if (command == "share") {
        Share(Unquote(rest));
    } else if (command == "quit") {
        m_bQuit = true;
    } else if (auto own = m_Host.commands.find(command); own != m_Host.commands.end()) {
        RunOwnCommand(own->second, rest);
    } else {
        throw std::invalid_argument("unknown command " + command);
    }
}

void ScriptRunner::RunOwnCommand(const std::function<std::string(const std::string&)>& command,
                                 const std::string& rest) {
    std::string printed = command(rest);
    if (!printed.empty()) {
        m_Out << printed << "\n";
    }
}

void ScriptRunner::RunFrames(long frames) {
    for (long i = 0; i < frames && !Application::IsQuitting(); ++i) {
        m_World.DueAt(m_World.time());
        m_World.Frame();
    }
}

void ScriptRunner::RunSeconds(double seconds) {
    if (m_World.inBackground()) {
        throw std::runtime_error("expected the app in the foreground, found it in the background");
    }
    double end = m_World.time() + seconds;
    while (m_World.time() + 1e-9 < end && !Application::IsQuitting()) {
        m_World.DueAt(end);
        m_World.Frame();
    }
}

Transform& ScriptRunner::Widget(const std::string& path) {
    if (path.empty()) {
        throw std::invalid_argument("expected a widget path, found none");
    }
    Transform* root = m_Host.screenRoot();
    auto found = root ? FindByPath(*root, path) : std::nullopt;
    // Two ways to fail: the path leads nowhere, or the reference it gave is already empty, as for
    // a destroyed object.
    if (!found || !*found) {
        throw std::invalid_argument("expected a widget at " + path + ", found none");
    }
    return *found->Get();
}

void ScriptRunner::Tap(const std::string& path) {
    // The tap carries a point, not the widget: the centre is worked out now, before the frame that
    // handles it.
    m_World.InjectTap(Widget(path).WorldRect().Centre());
    RunFrames(1);
}

void ScriptRunner::Key(const std::string& name) {
    static const std::pair<const char*, engine::Key> keys[] = {{"back", Key::Back},
                                                               {"enter", Key::Enter},
                                                               {"backspace", Key::Backspace},
                                                               {"up", Key::Up},
                                                               {"down", Key::Down},
                                                               {"pageup", Key::PageUp},
                                                               {"pagedown", Key::PageDown},
                                                               {"home", Key::Home},
                                                               {"end", Key::End}};
    for (const auto& [keyName, key] : keys) {
        if (name == keyName) {
            m_World.InjectEvent({PlatformEvent::Type::KeyDown, {}, {}, key});
            RunFrames(1);
            return;
        }
    }
    throw std::invalid_argument(
        "expected back, enter, backspace, up, down, pageup, pagedown, home or end, found \"" +
        name + "\"");
}

void ScriptRunner::Wheel(const std::string& rest) {
    std::string line = rest;
    Vec2 at = Widget(TakeWord(line)).WorldRect().Centre();
    std::string count = TakeWord(line);
    std::optional<float> notches = NumberText::WholeFloat(count);
    if (!notches) {
        throw std::invalid_argument("expected a number of notches, found \"" + count + "\"");
    }
    PlatformEvent event{PlatformEvent::Type::Wheel, at, {}, {}};
    event.wheel = {0, *notches};
    m_World.InjectEvent(std::move(event));
    RunFrames(1);
}

void ScriptRunner::App(const std::string& state) {
    static const std::pair<const char*, PlatformEvent::Type> states[] = {
        {"background", PlatformEvent::Type::Background},
        {"foreground", PlatformEvent::Type::Foreground}};
    for (const auto& [stateName, type] : states) {
        if (state == stateName) {
            m_World.InjectEvent({type, {}, {}, {}});
            RunFrames(1);
            return;
        }
    }
    throw std::invalid_argument("expected background or foreground, found \"" + state + "\"");
}

void ScriptRunner::Dump(const std::string& path) {
    Transform& widget = Widget(path.empty() ? "." : path);
    m_Out << DumpTree(*widget.gameObject().Get(), m_Host.windowRect) << "\n";
}

void ScriptRunner::Expect(const std::string& line) {
    std::string rest = line;
    std::string subject = TakeWord(rest);
    // Cannot clash with a widget path, whose steps are numbers.
    if (subject == "screen") {
        std::string expected = Unquote(rest);
        std::string found = m_Host.screenName();
        if (found != expected) {
            throw std::runtime_error("expected screen " + expected + ", found " + found);
        }
        return;
    }
    std::string property = TakeWord(rest);
    std::string expected = Unquote(rest);
    GameObject& object = *Widget(subject).gameObject().Get();
    std::string found;
    if (property == "text") {
        auto label = object.GetComponent<Label>();
        // A missing label gives a text to compare, so the failure message tells what was found
        // instead.
        found = label ? label->text : "(no label)";
    } else if (property == "sprite") {
        auto sprite = object.GetComponent<Sprite>();
        found = sprite ? sprite->spriteName : "(no sprite)";
    } else if (property == "active") {
        found = object.activeInHierarchy() ? "true" : "false";
    } else {
        throw std::invalid_argument("expected text, sprite or active, found \"" + property + "\"");
    }
    if (found != expected) {
        // Quoting both values makes blanks and newlines visible and keeps the message on one line.
        throw std::runtime_error("expected " + subject + " " + property + " " + Quote(expected) +
                                 ", found " + Quote(found));
    }
}

void ScriptRunner::Shot(const std::string& file) {
    if (!m_Host.screenshot) {
        throw std::runtime_error("expected a renderer for shot, found none in this run");
    }
    ExpectWritten(file, m_Host.screenshot(file));
}

void ScriptRunner::Share(const std::string& file) {
    if (!m_Host.sharedPicture) {
        throw std::runtime_error("expected a picture to share, found none in this run");
    }
    ExpectWritten(file, RegularFile::WriteWhole(file, m_Host.sharedPicture()));
}

void ScriptRunner::ExpectWritten(const std::string& file, const std::string& why) {
    if (!why.empty()) {
        throw std::runtime_error("expected to write " + file + ", found it cannot be written (" +
                                 why + ")");
    }
}

}  // namespace engine
