#pragma once

#include <SDL.h>

namespace engine {

// Starts the SDL subsystems a run needs (none at all for an offscreen run) and stops them again.
class SdlSubsystems {
public:
    // Throws std::runtime_error with SDL's reason when they cannot start.
    explicit SdlSubsystems(Uint32 flags);
    ~SdlSubsystems();
    SdlSubsystems(const SdlSubsystems&) = delete;
    SdlSubsystems& operator=(const SdlSubsystems&) = delete;

private:
    Uint32 m_Flags;
};

}  // namespace engine
