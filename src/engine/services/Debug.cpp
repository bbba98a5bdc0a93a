/*
 * Serialises log lines and changes of settings behind one mutex.
 */
#include "engine/services/Debug.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex g_Mutex;
Debug::Sink g_Sink;
bool g_Quiet = false;
}  // namespace

void Debug::Log(const std::string& message) {
    std::lock_guard lock(g_Mutex);
    if (!g_Quiet) {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::fflush(stderr);
    }
    // Quiet mode does not reach the sink. It runs with the mutex held, so it must not call back
    // into Debug.
    if (g_Sink) {
        g_Sink(message);
    }
}

void Debug::SetSink(Sink sink) {
    std::lock_guard lock(g_Mutex);
    g_Sink = std::move(sink);
}

void Debug::SetQuiet(bool quiet) {
    std::lock_guard lock(g_Mutex);
    g_Quiet = quiet;
}

}  // namespace engine
