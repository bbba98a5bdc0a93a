#include "engine/core/World.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/services/Application.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Camera.h"

namespace engine {

namespace {
World* g_Current = nullptr;

// Calls `step` on each of the object's components, read by position: a step may add components.
template <class Step>
void EachComponent(GameObject& object, Step step) {
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        step(*components[i]);
    }
}

}  // namespace

// Worlds stack: each remembers the one it found current and puts it back when it ends, so they
// must be destroyed in the reverse order of their creation.
World::World(Platform& platform) : m_Platform(platform), m_Previous(g_Current) {
    g_Current = this;
    Resources::SetAudioDevice(&platform.Audio());
}

World::~World() {
    // Done while this world is still the current one, so code run by the marking finds it through
    // Current().
    for (auto& root : m_Roots) {
        root->MarkDestroyed();
    }
    g_Current = m_Previous;
    Resources::SetAudioDevice(m_Previous ? &m_Previous->platform().Audio() : nullptr);
}

World* World::Current() {
    return g_Current;
}

Ref<GameObject> World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_shared<GameObject>(std::move(name));
    object->m_World = this;
    m_Roots.push_back(object);
    if (parent) {
        object->transform().SetParent(parent);
    }
    return object->self();
}

// Builds the copy without setting m_World or registering behaviours; Adopt does both. The children
// are copied by recursion and linked by hand, in their original order.
std::shared_ptr<GameObject> World::CloneInto(const GameObject& original) {
    auto copy = std::make_shared<GameObject>(original.name);
    copy->m_bActive = original.m_bActive;
    const Transform& from = original.transform();
    Transform& to = copy->transform();
    to.localPosition = from.localPosition;
    to.size = from.size;
    to.localScale = from.localScale;
    to.contentOffset = from.contentOffset;
    for (const auto& component : original.components()) {
        copy->Attach(component->Clone());
    }
    for (const auto& child : from.m_Children) {
        auto childCopy = CloneInto(*child);
        childCopy->transform().m_Parent = &to;
        to.m_Children.push_back(std::move(childCopy));
    }
    return copy;
}

void World::Adopt(std::shared_ptr<GameObject> object) {
    // The whole copy exists before any of its behaviours has its creation step.
    object->m_World = this;
    for (auto& component : object->m_Components) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            RegisterBehaviour(*object, *behaviour);
        }
    }
    for (auto& child : object->transform().m_Children) {
        Adopt(child);
    }
}

Ref<GameObject> World::Instantiate(const GameObject& original) {
    auto copy = CloneInto(original);
    // Added to the roots before Adopt, so an Awake that searches the world or moves its own object
    // finds it already in the tree.
    m_Roots.push_back(copy);
    Adopt(copy);
    return copy->self();
}

void World::Destroy(const Ref<GameObject>& object) {
    // Only queued here: the object can still be found and updated until CarryOutDestroys. A
    // request made later in the frame than that step waits for the next frame's.
    if (GameObject* target = object.Get()) {
        m_PendingDestroys.push_back(target->weak_from_this());
    }
}

Ref<GameObject> World::Find(std::string_view name) const {
    Ref<GameObject> found;
    WalkActive(m_Roots, [&](GameObject& object) {
        if (object.name != name) {
            return Walk::Continue;
        }
        found = object.self();
        return Walk::Stop;
    });
    return found;
}

Ref<Camera> World::MainCamera() const {
    Ref<Camera> main;
    WalkActive(m_Roots, [&](GameObject& object) {
        auto camera = object.GetComponent<Camera>();
        if (!camera || !camera->isMain) {
            return Walk::Continue;
        }
        main = camera;
        return Walk::Stop;
    });
    return main;
}

size_t World::ObjectCount() const {
    size_t count = 0;
    for (const auto& root : m_Roots) {
        WalkTree(std::as_const(*root), 0, [&count](const GameObject&, int) {
            ++count;
            return Walk::Continue;
        });
    }
    return count;
}

bool World::WasKeyPressed(Key key) const {
    return std::find(m_KeysThisFrame.begin(), m_KeysThisFrame.end(), key) != m_KeysThisFrame.end();
}

void World::InjectTap(Vec2 at) {
    InjectEvent({PlatformEvent::Type::PointerDown, at, {}, {}});
    InjectEvent({PlatformEvent::Type::PointerUp, at, {}, {}});
}

void World::RegisterBehaviour(GameObject& owner, Behaviour& behaviour) {
    // Stored before Awake runs, so behaviours that Awake creates come after this one and the list
    // keeps creation order.
    m_Behaviours.emplace_back(owner.weak_from_this(), &behaviour);
    behaviour.Awake();
}

void World::Frame() {
    ++m_Frame;
    m_bEventful = false;
    float elapsed = m_Platform.FrameDelta();
    bool wasAway = m_bBackground;
    AdvanceTime(wasAway ? 0 : elapsed, kMaxDelta + static_cast<float>(m_Allowed));
    FollowScreenAspect();
    HandleEvents();
    if (m_bBackground) {
        // Counted for the frame that comes back, however many wakes the absence was cut into.
        m_Away += wasAway ? elapsed : 0;
        if (!Application::IsQuitting() && !m_Due) {
            m_Platform.WaitForEvent();
        }
        m_Due.reset();
        return;
    }
    if (wasAway) {
        // However long the app was away, the frame that brings it back takes one clamped step.
        AdvanceTime(m_Away + elapsed, kMaxDelta);
        m_Away = 0;
    }
    m_bEventful |= MainThreadQueue::RunPending();
    StartBehaviours();
    UpdateBehaviours();
    m_bEventful |= m_Routines.ResumeFrameWaits(m_Frame, m_Time);
    CarryOutDestroys();
    RunLateStep();
    m_Platform.Render(*this);
    m_bEventful |= m_Routines.ResumeEndOfFrame(m_Frame, m_Time);
    Prefs::Flush();
    m_Allowed = IdleSeconds();
    m_Due.reset();
    m_Platform.Pace(Application::targetFrameRate, m_Allowed);
}

void World::DueAt(double time) {
    m_Due = time;
}

void World::AdvanceTime(float elapsed, float cap) {
    // A negative elapsed time counts as 0, so game time never runs backwards.
    m_Delta = std::clamp(elapsed, 0.0f, cap);
    m_Time += m_Delta;
}

double World::IdleSeconds() const {
    if (m_bEventful || AwaitsStart()) {
        return 0;
    }
    double routines = m_Routines.SecondsUntilDue(m_Time);
    return m_Due ? std::min(routines, std::max(0.0, *m_Due - m_Time)) : routines;
}

// An object made active after StartBehaviours has run, by an Update for instance, still has its
// Start to come. Without this check the platform could sleep through it.
bool World::AwaitsStart() const {
    return std::any_of(m_Behaviours.begin(), m_Behaviours.end(), [](const Ref<Behaviour>& ref) {
        const Behaviour* behaviour = ref.Get();
        return behaviour && !behaviour->m_bStarted && behaviour->gameObject()->activeInHierarchy();
    });
}

void World::FollowScreenAspect() {
    if (auto main = MainCamera()) {
        Vec2 screen = m_Platform.ScreenSize();
        // A height of 0 would divide by zero, so the camera keeps its last aspect.
        if (screen.y > 0) {
            main->aspect = screen.x / screen.y;
        }
    }
}

void World::HandleEvents() {
    m_KeysThisFrame.clear();
    std::vector<PlatformEvent> events;
    m_Platform.PollEvents(events);
    events.insert(events.end(), m_Injected.begin(), m_Injected.end());
    // Cleared before the events are handled, so an event injected by a handler is kept for the
    // next frame.
    m_Injected.clear();
    m_bEventful |= !events.empty();
    for (const auto& event : events) {
        HandleEvent(event);
    }
}

void World::HandleEvent(const PlatformEvent& event) {
    switch (event.type) {
        case PlatformEvent::Type::Quit:
            Application::Quit();
            break;
        case PlatformEvent::Type::Background:
            GoToBackground();
            break;
        case PlatformEvent::Type::Foreground:
            ComeToForeground();
            break;
        default:
            // A hidden game takes no input: a tap would act, and sound, where nobody sees it.
            if (!m_bBackground) {
                HandleInput(event);
            }
            break;
    }
}

void World::HandleInput(const PlatformEvent& event) {
    switch (event.type) {
        case PlatformEvent::Type::PointerDown:
        case PlatformEvent::Type::PointerMove:
        case PlatformEvent::Type::PointerUp:
        case PlatformEvent::Type::Wheel:
            m_Pointer.HandlePointer(*this, event);
            break;
        case PlatformEvent::Type::Text:
            m_Pointer.HandleText(event.text);
            break;
        case PlatformEvent::Type::Composition:
            m_Pointer.HandleComposition(event.text, event.cursor);
            break;
        case PlatformEvent::Type::KeyDown:
            m_KeysThisFrame.push_back(event.key);
            m_Pointer.HandleKey(*this, event.key);
            break;
        default:
            break;
    }
}

void World::GoToBackground() {
    if (m_bBackground) {
        return;
    }
    // Set first, so input later in the same batch of events is dropped.
    m_bBackground = true;
    // The finger's release comes, if ever, to a hidden app: its press ends here.
    m_Pointer.Cancel();
    // A phone may end a hidden app without a word: what was stored is written before anything
    // else.
    Prefs::Flush();
    PauseAllSound(*this);
}

void World::ComeToForeground() {
    if (!m_bBackground) {
        return;
    }
    m_bBackground = false;
    ResumeAllSound(*this);
}

void World::StartBehaviours() {
    // Behaviours added by a Start also start in this frame, still before any Update.
    for (size_t i = 0; i < m_Behaviours.size(); ++i) {
        Behaviour* behaviour = m_Behaviours[i].Get();
        if (behaviour && !behaviour->m_bStarted && behaviour->gameObject()->activeInHierarchy()) {
            // Set before the call, so Start runs once whatever it does.
            behaviour->m_bStarted = true;
            m_bEventful = true;
            behaviour->Start();
        }
    }
}

void World::UpdateBehaviours() {
    // The count is fixed before the loop: a behaviour created by an Update waits for the next
    // frame, when it has had its Start.
    size_t count = m_Behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = m_Behaviours[i].Get();
        if (behaviour && behaviour->m_bStarted && behaviour->enabled &&
            behaviour->gameObject()->activeInHierarchy()) {
            behaviour->Update(m_Delta);
        }
    }
}

void World::CarryOutDestroys() {
    // Emptied before the work, so a destroy requested while an object is being marked goes into a
    // fresh list for the next frame.
    auto pending = std::move(m_PendingDestroys);
    m_PendingDestroys.clear();
    for (auto& weak : pending) {
        auto object = weak.lock();
        // Skips an object queued twice or already gone with its parent. `object` keeps the target
        // alive after TakeFromOwner removes it from its list.
        if (object && !object->IsDestroyed()) {
            object->transform().TakeFromOwner();
            object->MarkDestroyed();
        }
    }
    if (!pending.empty()) {
        m_bEventful = true;
        m_Routines.EndOrphans();
        // Dropped after all the marking, when the references of destroyed objects read as empty.
        // The rest keep their order.
        std::erase_if(m_Behaviours, [](const Ref<Behaviour>& b) { return !b; });
    }
}

void World::RunLateStep() {
    TextMeasurer& measurer = m_Platform.Measurer();
    WalkActive(m_Roots, [&](GameObject& object) {
        EachComponent(object, [&](Component& component) {
            component.LateAnimate(m_Delta);
            m_bEventful |= component.IsAnimating();
        });
        ArrangeObject(object, measurer);
        return Walk::Continue;
    });
}

void World::Arrange(GameObject& root) {
    TextMeasurer& measurer = m_Platform.Measurer();
    WalkActive(root, 0, [&](GameObject& object, int) {
        ArrangeObject(object, measurer);
        return Walk::Continue;
    });
}

void World::ArrangeObject(GameObject& object, TextMeasurer& measurer) {
    EachComponent(object, [](Component& component) { component.LateArrange(); });
    EachComponent(object, [&](Component& component) { component.LateFit(measurer); });
}

Ref<GameObject> Instantiate(const GameObject& original) {
    // Needs a current world, whereas Destroy below does nothing without one.
    return World::Current()->Instantiate(original);
}

void Destroy(const Ref<GameObject>& object) {
    if (World* world = World::Current()) {
        world->Destroy(object);
    }
}

}  // namespace engine
