#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The real executable in a process of its own, playing the script it is sent through a pipe
// (--headless --script -), its answers read back line by line.
class GameProcess {
public:
    // Starts the game on `prefs` with `extra` flags; what it prints on standard error goes to
    // `errors`.
    GameProcess(const std::filesystem::path& prefs, const std::filesystem::path& errors,
                const std::vector<std::string>& extra = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends one command; false once the game is gone.
    bool Send(const std::string& command);
    // Sends a command and reads the one line it prints; nothing once the game is gone.
    std::optional<std::string> Ask(const std::string& command);
    // Closes the script (the run ends) and waits: the exit status, or -1 when it did not exit.
    int Finish();
    // Ends the game at once, as the system kills an app, and waits for it.
    void Kill();

    pid_t pid() const { return m_Pid; }

private:
    int Wait();

    pid_t m_Pid = -1;
    int m_In = -1;
    int m_Out = -1;
    std::string m_Pending;
};

}  // namespace testing_support
