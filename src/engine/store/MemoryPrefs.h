#pragma once

#include <map>
#include <variant>

#include "engine/store/PrefsStore.h"

namespace engine {

// A store that lives as long as the process: for tests, and when no file can be written.
class MemoryPrefs : public PrefsStore {
public:
    bool HasKey(const std::string& key) override;
    int GetInt(const std::string& key, int defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    // Forgets the key, whatever its kind.
    void Remove(const std::string& key) { m_Values.erase(key); }

private:
    std::map<std::string, std::variant<int, std::string>> m_Values;
};

}  // namespace engine
