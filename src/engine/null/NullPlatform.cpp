#include "engine/null/NullPlatform.h"

#include "engine/core/GameObject.h"

namespace engine {

void NullPlatform::Render(World&) {
    ++m_FramesRendered;
    if (onRender) {
        onRender();
    }
}

std::string NullPlatform::DrawPicture(GameObject& root, Vec2 pixels) {
    drawn.push_back({root.name, pixels});
    return picture;
}

ShareOutcome NullPlatform::SharePicture(const SharedPicture& given) {
    shared.push_back(given);
    return shareOutcome;
}

}  // namespace engine
