#pragma once

#include <string>

// What network A's events carry.

// The argument of the events that carry nothing.
struct AdEventArgs {};

// Why a load failed.
struct AdFailedToLoadEventArgs {
    std::string Message;
};

// The reward a finished rewarded video grants.
struct Reward {
    std::string Type;
    double Amount = 0;
};
