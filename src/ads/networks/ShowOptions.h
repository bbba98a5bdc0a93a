#pragma once

#include <functional>

// How a network-B placement ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// What network B is given with a placement to show.
struct ShowOptions {
    // Called once, on the frame loop, when the placement has ended.
    std::function<void(ShowResult result)> resultCallback;
};
