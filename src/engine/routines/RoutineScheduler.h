#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/routines/Routine.h"

namespace engine {

class GameObject;

// Steps the routines of one world. Each routine is hosted by an object and ends with it.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine's first step now; `frame` and `time` stamp its first wait.
    RoutineHandle Start(std::weak_ptr<GameObject> host, Routine routine, uint64_t frame,
                        double time);
    // Ends the routine; its remaining steps never run. Unknown or finished handles are ignored.
    void Stop(RoutineHandle handle);

    // Frame step 5: resumes routines waiting for this frame or whose seconds have elapsed. True
    // when any resumed.
    bool ResumeFrameWaits(uint64_t frame, double time);
    // Frame step 8: resumes routines waiting for the end of a frame. True when any resumed.
    bool ResumeEndOfFrame(uint64_t frame, double time);
    // Ends the routines whose host has been destroyed.
    void EndOrphans();

    // Seconds of game time from `time` until a routine is due: 0 when one waits for a frame (or
    // its seconds are up), infinity when none waits.
    double SecondsUntilDue(double time) const;

    size_t Count() const { return m_Entries.size(); }

private:
    struct Entry {
        std::weak_ptr<GameObject> host;
        Routine::Handle handle;
        uint64_t waitFrame = 0;
        uint64_t waitSequence = 0;
        double until = 0;
        bool running = false;
        bool stopRequested = false;
    };

    template <class Ready>
    bool ResumeWhere(uint64_t frame, double time, Ready ready);
    void Step(uint64_t id, uint64_t frame, double time);
    static bool HostGone(const Entry& entry);

    std::map<uint64_t, Entry> m_Entries;
    uint64_t m_NextId = 1;
    uint64_t m_Sequence = 0;
};

}  // namespace engine
