/*
 * Splits one command into words and lets the first word choose the action: setting up a demo
 * network, or reading or ending the ad on screen. Wrong wording raises std::invalid_argument;
 * finding other networks installed, or no ad to end, raises std::runtime_error. Only the state
 * command returns text, the others an empty string.
 */
#include "ads/networks/DemoAdScript.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "ads/networks/AdNetworks.h"
#include "ads/networks/DemoAdOverlay.h"
#include "ads/networks/DemoNetworkA.h"
#include "ads/networks/DemoNetworkB.h"
#include "engine/core/World.h"

namespace {
// Splits on runs of whitespace, so an empty or blank text gives no words at all.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

[[noreturn]] void Expected(const std::string& what, const std::string& found) {
    throw std::invalid_argument("expected " + what + ", found \"" + found + "\"");
}

// A third word throws instead of counting as no, so a typing slip in a script cannot pass for
// "failed" or "unready".
bool Choose(const std::string& word, const char* yes, const char* no) {
    if (word != yes && word != no) {
        Expected(std::string(yes) + " or " + no, word);
    }
    return word == yes;
}

// The callers pass the result of a dynamic_cast, which is null when the installed network is of
// another class.
template <class Network>
Network& Demo(Network* network) {
    if (!network) {
        throw std::runtime_error("expected the demo ad networks, found others installed");
    }
    return *network;
}

void SetNetworkA(const std::vector<std::string>& words) {
    auto& network = Demo(dynamic_cast<DemoNetworkA*>(&AdNetworks::A()));
    // The count includes the leading "a", so "a reward failed" makes 3; checking it first keeps
    // the reads of words[1] and words[2] in range.
    if (words.size() != 3) {
        Expected("ads a interstitial|reward loaded|failed", words.size() > 1 ? words[1] : "");
    }
    bool loaded = Choose(words[2], "loaded", "failed");
    if (words[1] == "interstitial") {
        network.SetInterstitialLoads(loaded);
    } else if (words[1] == "reward") {
        network.SetRewardLoads(loaded);
    } else {
        Expected("interstitial or reward", words[1]);
    }
}

void SetNetworkB(const std::vector<std::string>& words) {
    auto& network = Demo(dynamic_cast<DemoNetworkB*>(&AdNetworks::B()));
    if (words.size() == 2) {
        network.SetSupported(Choose(words[1], "supported", "unsupported"));
    } else if (words.size() == 3) {
        // With "b video unready", words[1] is the placement "video"; its name is taken as it is,
        // without a check.
        network.SetReady(words[1], Choose(words[2], "ready", "unready"));
    } else {
        Expected("ads b supported|unsupported or ads b PLACEMENT ready|unready",
                 words.size() > 1 ? words[1] : "");
    }
}

void ActOnScreen(const std::string& action) {
    auto ad = DemoAdOverlay::Current();
    if (!ad) {
        throw std::runtime_error("expected an ad on screen for " + action + ", found none");
    }
    if (action == "finish") {
        ad->Finish();
    } else if (action == "skip") {
        ad->Skip();
    } else {
        // Run lets only finish, skip and fail through, so what is left here is fail.
        ad->Fail();
    }
    engine::World::Current()->Frame();
}
}  // namespace

std::string DemoAdScript::Run(const std::string& args) {
    auto words = Words(args);
    std::string first = words.empty() ? "" : words[0];
    if (first == "a") {
        SetNetworkA(words);
    } else if (first == "b") {
        SetNetworkB(words);
    } else if (first == "state" && words.size() == 1) {
        auto ad = DemoAdOverlay::Current();
        return ad ? ad->what() : "none";
    } else if ((first == "finish" || first == "skip" || first == "fail") && words.size() == 1) {
        ActOnScreen(first);
    } else {
        // Also reached by state, finish, skip or fail with extra words after them, hence the whole
        // of args in the message.
        Expected("a, b, state, finish, skip or fail", args);
    }
    return {};
}
