#pragma once

#include <SDL.h>

namespace engine {

// Starts SDL subsystems for as long as it lives.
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
