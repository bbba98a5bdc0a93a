// The web build has one thread: a page needs no cross-origin isolation headers, and so any host
// serves it as it is.

#include "engine/services/JobPool.h"

namespace engine {

JobPool::Mode JobPool::StartingMode() {
    return Mode::Inline;
}

}  // namespace engine
