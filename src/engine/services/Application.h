#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// What the game may ask of the platform it runs on. The backend applies the display settings and
// serves the URL opener; tests read the fields back.
class Application {
public:
    // The sleep time-out value that keeps the screen on for good.
    static constexpr int kNeverSleep = -1;

    // Frames per second the loop paces to; -1 leaves the pace to the platform.
    static int targetFrameRate;
    static bool fullScreen;
    // Seconds of inactivity before the screen may sleep, or kNeverSleep.
    static int sleepTimeout;
    // The application's store identifier, set by the game at start-up.
    static std::string identifier;

    // Whether the network can be reached: the forced answer when one is set, else the backend's
    // probe, asked anew at every call; reachable when there is neither.
    static NetworkReachability internetReachability();
    // Forces the answer (a run's flag, tests); nullopt goes back to asking the probe.
    static void ForceReachability(std::optional<NetworkReachability> reachability);
    // The backend's look at the machine's network; unset, nothing is asked.
    static void SetReachabilityProbe(std::function<NetworkReachability()> probe);

    // Asks the loop to end after the current frame.
    static void Quit();
    static bool IsQuitting();
    // Opens `url` in the system browser (the backend decides how); recorded for tests.
    static void OpenURL(const std::string& url);
    static const std::string& LastOpenedURL();

    // The backend's URL opener; unset, URLs are only recorded.
    static void SetURLOpener(std::function<void(const std::string&)> opener);
    // A short haptic pulse of `milliseconds` where the device has one; nothing without a pulser.
    static void Vibrate(int milliseconds);
    // The backend's pulser (a phone's vibration motor, a page's navigator.vibrate); unset, none.
    static void SetVibrator(std::function<void(int milliseconds)> vibrator);
    // Back to the values of a fresh start (tests run many starts in one process).
    static void Reset();
};

}  // namespace engine
