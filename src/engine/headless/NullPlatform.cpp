#include "engine/headless/NullPlatform.h"

namespace engine {

void NullPlatform::PushTap(Vec2 at) {
    Push({PlatformEvent::Type::PointerDown, at, {}, {}});
    Push({PlatformEvent::Type::PointerUp, at, {}, {}});
}

void NullPlatform::PollEvents(std::vector<PlatformEvent>& events) {
    events.insert(events.end(), m_Events.begin(), m_Events.end());
    m_Events.clear();
}

void NullPlatform::Render(World&) {
    ++m_FramesRendered;
    if (onRender) {
        onRender();
    }
}

}  // namespace engine
