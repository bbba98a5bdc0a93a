#pragma once

#include <memory>
#include <string>

#include "engine/store/PrefsStore.h"

namespace engine {

// The game's store, reached from anywhere. Until a store is chosen, an in-memory one serves.
class Prefs {
public:
    static void Use(std::unique_ptr<PrefsStore> store);
    static PrefsStore& Store();

    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(const std::string& key, const std::string& value) {
        Store().SetString(key, value);
    }
    static void Flush() { Store().Flush(); }
};

}  // namespace engine
