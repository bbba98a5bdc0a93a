/*
 * Drives coroutines by id: Start runs the first step, and later passes gather the entries that are
 * due and Step them. Step stamps a routine that suspends again with the frame, sequence number and
 * deadline for its next wait. Ids rise and the map is ordered, so a pass resumes routines in the
 * order they were started. A step may start or stop other routines, which is why a pass holds ids
 * and not iterators.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Game time is summed from float deltas; this absorbs their rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Start released the frames from their Routine objects, so the scheduler has to destroy what is
// left.
RoutineScheduler::~RoutineScheduler() {
    for (auto& [id, entry] : m_Entries) {
        entry.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(std::weak_ptr<GameObject> host, Routine routine,
                                      uint64_t frame, double time) {
    uint64_t id = m_NextId++;
    m_Entries.emplace(id, Entry{std::move(host), routine.Release()});
    Step(id, frame, time);
    return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = m_Entries.find(handle.id);
    if (it == m_Entries.end()) {
        return;
    }
    // Destroying a coroutine while it executes is undefined behaviour, so a running one is just
    // marked.
    if (it->second.running) {
        // A routine stopping itself: its frame is freed once the step returns.
        it->second.stopRequested = true;
        return;
    }
    it->second.handle.destroy();
    m_Entries.erase(it);
}

bool RoutineScheduler::ResumeFrameWaits(uint64_t frame, double time) {
    return ResumeWhere(frame, time, [&](const Entry& entry) {
        auto wait = entry.handle.promise().wait;
        // A wait never ends in the frame that made it, so even Seconds(0) lasts until a later
        // frame.
        bool laterFrame = entry.waitFrame < frame;
        if (wait == WaitKind::NextFrame) {
            return laterFrame;
        }
        // With a deadline of 2.0, a summed time of 1.9999995 is already enough.
        return wait == WaitKind::Seconds && laterFrame && time + kTimeSlack >= entry.until;
    });
}

bool RoutineScheduler::ResumeEndOfFrame(uint64_t frame, double time) {
    uint64_t sequenceAtStart = m_Sequence;
    return ResumeWhere(frame, time, [&](const Entry& entry) {
        return entry.handle.promise().wait == WaitKind::EndOfFrame &&
               entry.waitSequence <= sequenceAtStart;
    });
}

double RoutineScheduler::SecondsUntilDue(double time) const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& [id, entry] : m_Entries) {
        if (HostGone(entry)) {
            continue;  // ended at the next destroy pass, never resumed
        }
        bool seconds = entry.handle.promise().wait == WaitKind::Seconds;
        // A deadline of 5 at time 3 gives just under 2 seconds; a routine waiting for a frame
        // makes the result 0.
        due = std::min(due, seconds ? std::max(0.0, entry.until - kTimeSlack - time) : 0.0);
    }
    return due;
}

void RoutineScheduler::EndOrphans() {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        // A running routine is kept even when its host is gone; a later call can end it.
        if (HostGone(it->second) && !it->second.running) {
            it->second.handle.destroy();
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

template <class Ready>
bool RoutineScheduler::ResumeWhere(uint64_t frame, double time, Ready ready) {
    // Routines started or re-armed during this pass wait for the next one.
    std::vector<uint64_t> due;
    for (const auto& [id, entry] : m_Entries) {
        if (!HostGone(entry) && ready(entry)) {
            due.push_back(id);
        }
    }
    for (uint64_t id : due) {
        // An earlier step in this pass may have stopped this routine.
        if (m_Entries.contains(id)) {
            Step(id, frame, time);
        }
    }
    return !due.empty();
}

void RoutineScheduler::Step(uint64_t id, uint64_t frame, double time) {
    Entry& entry = m_Entries.at(id);
    auto& promise = entry.handle.promise();
    promise.wait = WaitKind::None;
    entry.running = true;
    entry.handle.resume();
    // The routine may have started others: look the entry up again.
    Entry& after = m_Entries.at(id);
    after.running = false;
    if (after.handle.done() || after.stopRequested) {
        after.handle.destroy();
        m_Entries.erase(id);
        return;
    }
    after.waitFrame = frame;
    after.waitSequence = ++m_Sequence;
    // Counted from the time of this step, not from the last deadline: a half-second wait made at
    // 10.51 ends at 11.01.
    after.until = time + after.handle.promise().seconds;
}

bool RoutineScheduler::HostGone(const Entry& entry) {
    auto host = entry.host.lock();
    return !host || host->IsDestroyed();
}

}  // namespace engine
