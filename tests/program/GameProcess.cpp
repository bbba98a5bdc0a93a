/*
 * Runs the game headless as a child process and talks to it line by line. Commands travel through
 * one pipe to its standard input, replies return through another from its standard output, and its
 * errors go to a file. Finish ends the input and returns the exit status, while destroying an
 * object whose child was not yet waited for kills the child. Wait sets m_Pid to -1, and this is
 * how the destructor tells the two apart.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace testing_support {

namespace {
void ClosePipe(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        // Marks the pipe as closed, so that the destructor does not close it again after Finish.
        fd = -1;
    }
}
}  // namespace

GameProcess::GameProcess(const std::filesystem::path& prefs, const std::filesystem::path& errors,
                         const std::vector<std::string>& extra) {
    int toGame[2];
    int fromGame[2];
    // Close-on-exec keeps these descriptors out of other games started meanwhile. One that
    // inherited the write end would hold this game's input open after Finish. The copies made by
    // dup2 do not carry the flag, so the child keeps its 0 and 1.
    if (::pipe2(toGame, O_CLOEXEC) != 0 || ::pipe2(fromGame, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipes for the game");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> args = {ZEMBRIT_PROGRAM, "--headless",  "--script", "-",
                                     "--prefs",       prefs.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers refer to the strings in args, so args has to be complete by now and must
    // outlive the spawn call.
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int spawned = posix_spawn(&m_Pid, ZEMBRIT_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toGame[0]);
    ::close(fromGame[1]);
    // This process keeps just its own two ends. With the child's output end still open here, a
    // read would not report the end once the game is gone.
    m_In = toGame[1];
    m_Out = fromGame[0];
    if (spawned != 0) {
        throw std::runtime_error("cannot start " ZEMBRIT_PROGRAM);
    }
}

GameProcess::~GameProcess() {
    if (m_Pid > 0) {
        Kill();
    }
    ClosePipe(m_In);
    ClosePipe(m_Out);
}

bool GameProcess::Send(const std::string& command) {
    std::string line = command + "\n";
    // A game that is gone closes its end: the write fails instead of raising SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    return m_In >= 0 &&
           ::write(m_In, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

// Bytes read past the first newline wait in m_Pending for the next call: after reading "ok\n12",
// it returns "ok" and keeps "12". It blocks until a whole line has arrived, and returns nothing if
// the output ends or the read fails first.
std::optional<std::string> GameProcess::Ask(const std::string& command) {
    if (!Send(command)) {
        return std::nullopt;
    }
    for (;;) {
        size_t end = m_Pending.find('\n');
        if (end != std::string::npos) {
            std::string line = m_Pending.substr(0, end);
            m_Pending.erase(0, end + 1);
            return line;
        }
        char buffer[4096];
        ssize_t got = ::read(m_Out, buffer, sizeof buffer);
        if (got <= 0) {
            return std::nullopt;
        }
        m_Pending.append(buffer, static_cast<size_t>(got));
    }
}

int GameProcess::Finish() {
    ClosePipe(m_In);
    return Wait();
}

void GameProcess::Kill() {
    ::kill(m_Pid, SIGKILL);
    Wait();
}

int GameProcess::Wait() {
    int status = 0;
    pid_t waited = ::waitpid(m_Pid, &status, 0);
    m_Pid = -1;
    // Exit codes are 0 to 255, so -1 cannot be mistaken for one; it stands for a death by signal
    // or a failed wait.
    return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
