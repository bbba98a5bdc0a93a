#include "engine/services/Application.h"

#include "engine/services/Debug.h"

namespace engine {

int Application::targetFrameRate = -1;
bool Application::fullScreen = false;
int Application::sleepTimeout = 0;
std::string Application::identifier;

namespace {
bool g_Quitting = false;
std::string g_LastURL;
std::function<void(const std::string&)> g_Opener;
std::function<void(int)> g_Vibrator;
std::optional<NetworkReachability> g_ForcedReachability;
std::function<NetworkReachability()> g_ReachabilityProbe;
}  // namespace

NetworkReachability Application::internetReachability() {
    // A forced answer wins even over an installed probe, which is then not called.
    if (g_ForcedReachability) {
        return *g_ForcedReachability;
    }
    return g_ReachabilityProbe ? g_ReachabilityProbe()
                               : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Application::ForceReachability(std::optional<NetworkReachability> reachability) {
    g_ForcedReachability = reachability;
}

void Application::SetReachabilityProbe(std::function<NetworkReachability()> probe) {
    g_ReachabilityProbe = std::move(probe);
}

void Application::Quit() {
    g_Quitting = true;
}

bool Application::IsQuitting() {
    return g_Quitting;
}

void Application::OpenURL(const std::string& url) {
    // Recorded before the opener runs, so LastOpenedURL() already gives this address inside the
    // opener.
    g_LastURL = url;
    if (g_Opener) {
        g_Opener(url);
    } else {
        Debug::Log("OpenURL: " + url);
    }
}

const std::string& Application::LastOpenedURL() {
    return g_LastURL;
}

void Application::SetURLOpener(std::function<void(const std::string&)> opener) {
    g_Opener = std::move(opener);
}

void Application::Vibrate(int milliseconds) {
    if (g_Vibrator) {
        g_Vibrator(milliseconds);
    }
}

void Application::SetVibrator(std::function<void(int milliseconds)> vibrator) {
    g_Vibrator = std::move(vibrator);
}

void Application::Reset() {
    targetFrameRate = -1;
    fullScreen = false;
    sleepTimeout = 0;
    identifier.clear();
    // The probe and the opener are not touched here and stay installed.
    g_ForcedReachability.reset();
    g_Quitting = false;
    g_LastURL.clear();
}

}  // namespace engine
