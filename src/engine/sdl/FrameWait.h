#pragma once

namespace engine {

// Waiting between frames, the platform's way (FramePacer decides how long).
//
//   platform      Sleep(s)                        UntilEvent(s)
//   the desktop   blocks for s seconds            blocks until an SDL event comes or s seconds
//                                                 have passed (infinity: until the event)
//   the browser   nothing: it calls a frame a     pauses the frames (FrameLoop) until an SDL
//                 display frame                   event comes or s seconds have passed; a wait
//                                                 shorter than a display frame is none
// The event waited for stays queued for the next frame to read.
class FrameWait {
public:
    static void Sleep(double seconds);
    static void UntilEvent(double seconds);
};

}  // namespace engine
