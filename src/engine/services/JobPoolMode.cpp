// Where threads can start, the environment chooses.

#include <cstdlib>
#include <string_view>

#include "engine/services/JobPool.h"

namespace engine {

JobPool::Mode JobPool::StartingMode() {
    constexpr std::string_view kInline = "inline";
    const char* chosen = std::getenv("ZEMBRIT_JOBS");
    return chosen && chosen == kInline ? Mode::Inline : Mode::Threaded;
}

}  // namespace engine
