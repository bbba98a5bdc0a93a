#pragma once

#include <string>

// The automation's `ads` command, which drives the demo networks:
//   ads a interstitial loaded|failed   what interstitial loads yield, now and from now on
//   ads a reward loaded|failed         the same for the rewarded video
//   ads b supported|unsupported        whether network B can show ads on this device
//   ads b PLACEMENT ready|unready      whether a network-B placement has an ad waiting
//   ads state                          prints the ad on screen ("a reward", "b video", ...) or none
//   ads finish|skip|fail               plays the ad on screen to its end / closes it now / fails
//                                      it, then runs the frame that handles the outcome
class DemoAdScript {
public:
    // Carries out the words after `ads`; returns what to print. Throws std::invalid_argument
    // naming what was expected and what was found.
    static std::string Run(const std::string& args);
};
