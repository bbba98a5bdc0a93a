#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The game's executable as a function: reads the flags, sets up the services, and runs the game
// (or the engine's demo scene) in a window or offscreen, or plays an automation script against it.
class Program {
public:
    // Runs with `args`, the arguments after the program's name. A script named "-" is read from
    // `in`; what the run prints goes to `out`, what went wrong to `err`. Gives the exit status.
    // Where a browser calls the frames (FrameLoop), a run that plays no script returns 0 before
    // they begin, and `err` must outlast them.
    static int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);
};
