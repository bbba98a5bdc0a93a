#pragma once

#include <functional>
#include <string>

namespace engine {

// Who calls the run's frames: the program itself, or a browser, which lends its thread to a page
// one display frame at a time and must have it back in between.
//
//   platform      Run(frame, finish)
//   the desktop   calls `frame` until it gives false, then `finish`, and returns
//   the browser   returns at once; the browser calls `frame` once a display frame while the world
//                 moves, and once an event or a due time comes while it rests (FramePacer); when
//                 `frame` gives false, the frames stop, `finish` runs and the page is told
//                 (Module.onFramesStopped). The page being hidden runs a frame at once, as the
//                 browser runs no more for a hidden page: the world goes to the background then.
//                 A page's script may post automation scripts meanwhile (Module.zembritScript):
//                 `script` plays each between two frames and gives what it printed.
class FrameLoop {
public:
    // Plays an automation script between frames: its exit status, a newline, what it printed.
    using Script = std::function<std::string(const std::string& text)>;

    // `frame` runs one frame and says whether another should follow; what all three hold lives
    // until `finish` has run.
    static void Run(std::function<bool()> frame, std::function<void()> finish, Script script);
};

}  // namespace engine
