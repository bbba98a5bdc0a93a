/*
 * Counts render calls and notifies an optional callback, drawing nothing.
 */
#include "engine/headless/NullPlatform.h"

namespace engine {

void NullPlatform::Render(World&) {
    ++m_FramesRendered;
    if (onRender) {
        onRender();
    }
}

}  // namespace engine
