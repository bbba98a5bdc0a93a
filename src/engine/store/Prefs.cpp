/*
 * Owns the one current store, created on first access.
 */
#include "engine/store/Prefs.h"

#include "engine/store/MemoryPrefs.h"

namespace engine {

namespace {
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefs>();
    return store;
}
}  // namespace

void Prefs::Use(std::unique_ptr<PrefsStore> store) {
    // Destroys the previous store, so references from Store() end here; `store` must not be null,
    // as Store() dereferences it.
    Current() = std::move(store);
}

PrefsStore& Prefs::Store() {
    return *Current();
}

}  // namespace engine
