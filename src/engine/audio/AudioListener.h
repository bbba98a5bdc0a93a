#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks the object whose audio sources the game hears; the toolkit's play-sound uses it.
class AudioListener : public ComponentOf<AudioListener> {};

}  // namespace engine
