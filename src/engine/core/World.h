#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/TreeWalk.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/ui/PointerInput.h"

namespace engine {

class Behaviour;
class Camera;
class TextMeasurer;

// One scene and its frame loop. The newest world is the current one, which the free helpers
// (Instantiate, Destroy, ...) act on.
//
// One frame, in this order:
//   1. platform events: taps become clicks (press and release on the same button), drags and
//      the wheel scroll, text input, keys, quit;
//   2. actions posted to the main-thread queue;
//   3. Start of every behaviour that has not had it, all before any Update;
//   4. Update(delta) of every started, active behaviour, in creation order;
//   5. routines waiting one frame, and those whose seconds have elapsed, resume;
//   6. pending destroys are carried out (and the routines of destroyed hosts end);
//   7. the late step (see Component): tweens and flung scroll views advance, grids lay out,
//      growing labels fit their text; then the frame is rendered;
//   8. routines waiting for the end of the frame resume;
//   9. the values stored during the frame are written to the store, together;
//  10. the frame is paced to Application::targetFrameRate, and the platform may wait longer for
//      an event while nothing is due (IdleSeconds).
// Game time advances by the frame's delta, clamped to 0.1 s past the wait the last frame allowed:
// a stall never jumps it far, and a wait for a routine's seconds counts whole.
//
// The app's stay in the background, from a Background event to a Foreground one:
//
//   event or frame                 what happens
//   Background                     the values stored so far are written and the sound is held
//                                  (PauseAllSound); the frame stops after its events
//   input while in background      dropped; Quit, Background and Foreground still count
//   a frame that stays in it       takes no time, runs, starts and draws nothing, and sleeps
//                                  until the next event (Platform::WaitForEvent) instead of its
//                                  pacing, unless the run is quitting
//   Foreground                     the sound goes on (ResumeAllSound); the frame takes one step,
//                                  the whole absence clamped to kMaxDelta, and goes
//                                  on from step 2: routines, tweens and delayed actions carry on
//                                  from where they stood
//   a second Background, or a      nothing
//   Foreground without one
class World {
public:
    static constexpr float kMaxDelta = 0.1f;

    explicit World(Platform& platform);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // The current world, or nullptr when none exists.
    static World* Current();

    Platform& platform() { return m_Platform; }

    // A new empty object, under `parent` or as a root.
    Ref<GameObject> CreateObject(std::string name, Transform* parent = nullptr);
    // A fresh deep copy of `original` (an object of any world, or a template's prototype), as a
    // root.
    Ref<GameObject> Instantiate(const GameObject& original);
    // Marks the object and its subtree; they go after this frame's routines. Empty: ignored.
    void Destroy(const Ref<GameObject>& object);

    // The first active object named `name`, searched depth-first in tree order.
    Ref<GameObject> Find(std::string_view name) const;
    // The first component of kind T on an active object, in tree order.
    template <class T>
    Ref<T> FindObjectOfType() const;
    // The camera marked main, or an empty reference.
    Ref<Camera> MainCamera() const;

    const std::vector<std::shared_ptr<GameObject>>& Roots() const { return m_Roots; }
    // Every object of the world, active or not: what a long run must not pile up.
    size_t ObjectCount() const;

    // Runs one whole frame.
    void Frame();
    // Lays out `root`'s active subtree now as the late step will (anchors, grids, growing
    // labels): for a handler that needs to know where its widgets land before the frame ends.
    void Arrange(GameObject& root);
    // The next frame's wait ends by game time `time` at the latest, as a routine's deadline
    // would end it: what drives the world from outside (a script running frames or waiting for
    // game time) says so before each frame it runs, so that a still screen never holds it. A time
    // already reached leaves that frame no wait at all, in the background too. For one frame.
    void DueAt(double time);
    // How long after this frame nothing is due: 0 when the next frame has work (this one handled
    // an event or a queued action, started, resumed or destroyed anything, or moved a tween or a
    // fling; a behaviour awaits its Start; a routine waits for a frame), else the seconds until a
    // routine or the time given to DueAt is due, infinity when none waits. Updates alone never
    // count: they wait for what wakes them.
    double IdleSeconds() const;

    // Game time in seconds since the world began, and the last frame's step.
    double time() const { return m_Time; }
    float deltaTime() const { return m_Delta; }
    // Frames begun so far, in the background too; the first frame is 1.
    uint64_t frameCount() const { return m_Frame; }
    // Between a Background event and the next Foreground one.
    bool inBackground() const { return m_bBackground; }

    RoutineScheduler& Routines() { return m_Routines; }
    PointerInput& Pointer() { return m_Pointer; }
    // Queues an event as if the platform had sent it; it is handled in the next frame's step 1,
    // after the platform's own events (scripted play and tests tap this way).
    void InjectEvent(PlatformEvent event) { m_Injected.push_back(std::move(event)); }
    // Queues a press and a release at `at` (design pixels).
    void InjectTap(Vec2 at);
    // True in the frame whose events held a press of `key`.
    bool WasKeyPressed(Key key) const;

private:
    friend class GameObject;
    friend class Transform;

    void Adopt(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> CloneInto(const GameObject& original);
    void RegisterBehaviour(GameObject& owner, Behaviour& behaviour);
    void AdvanceTime(float elapsed, float cap);
    void HandleEvents();
    void HandleEvent(const PlatformEvent& event);
    void HandleInput(const PlatformEvent& event);
    void GoToBackground();
    void ComeToForeground();
    void StartBehaviours();
    void UpdateBehaviours();
    void CarryOutDestroys();
    void RunLateStep();
    static void ArrangeObject(GameObject& object, TextMeasurer& measurer);
    void FollowScreenAspect();
    bool AwaitsStart() const;

    Platform& m_Platform;
    World* m_Previous;
    std::vector<std::shared_ptr<GameObject>> m_Roots;
    std::vector<Ref<Behaviour>> m_Behaviours;
    std::vector<std::weak_ptr<GameObject>> m_PendingDestroys;
    std::vector<Key> m_KeysThisFrame;
    std::vector<PlatformEvent> m_Injected;
    RoutineScheduler m_Routines;
    PointerInput m_Pointer;
    double m_Time = 0;
    float m_Delta = 0;
    uint64_t m_Frame = 0;
    // Whether this frame did work that may lead to more in the next (see IdleSeconds).
    bool m_bEventful = false;
    // The wait the last frame allowed the platform, in seconds.
    double m_Allowed = 0;
    // The game time the frame being run is due by, from DueAt; none: only the world's own.
    std::optional<double> m_Due;
    bool m_bBackground = false;
    // Real time gone by in the background frames so far.
    float m_Away = 0;
};

// Helpers on the current world.
Ref<GameObject> Instantiate(const GameObject& original);
void Destroy(const Ref<GameObject>& object);

template <class T>
Ref<T> World::FindObjectOfType() const {
    Ref<T> found;
    WalkActive(m_Roots, [&](GameObject& object) {
        found = object.GetComponent<T>();
        return found ? Walk::Stop : Walk::Continue;
    });
    return found;
}

}  // namespace engine
