#include "FuzzRun.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Singleton.h"
#include "engine/assets/Resources.h"
#include "engine/audio/SoundEvents.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"
#include "engine/services/Random.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/store/Prefs.h"

namespace fuzz {

std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

FreshRun::FreshRun() {
    // Most inputs are refused with a log line; printing each would cost more than reading it.
    engine::Debug::SetQuiet(true);
    engine::Debug::SetSink([this](const std::string& line) { m_Log.push_back(line); });
    engine::Prefs::Use(std::make_unique<engine::MemoryPrefs>());
    engine::LocalDate::Override(kToday);
    engine::Random::Seed(12345);
    engine::Application::Reset();
    engine::SoundEvents::Take();
    // The real assets, for a template's pixel-perfect sprites; setting the root empties the cache,
    // which keeps every name an input asked for, found or not.
    engine::Resources::SetRoot(ZEMBRIT_FUZZ_ASSETS);
}

FreshRun::~FreshRun() {
    engine::Debug::SetSink(nullptr);
    Singletons::DropAll();
}

void Require(bool kept, const char* promise) {
    if (!kept) {
        std::fprintf(stderr, "Broken promise: %s\n", promise);
        std::abort();
    }
}

}  // namespace fuzz
