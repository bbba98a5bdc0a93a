/*
 * Replaces drawing with a counter and an optional hook, which already sees the new count.
 */
#include "engine/null/NullPlatform.h"

namespace engine {

void NullPlatform::Render(World&) {
    ++m_FramesRendered;
    if (onRender) {
        onRender();
    }
}

}  // namespace engine
