#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::Click() {
    if (m_OnClick) {
        // A copy: the handler may bind a new one while it runs.
        Handler handler = m_OnClick;
        handler(gameObject().Get());
    }
}

}  // namespace engine
