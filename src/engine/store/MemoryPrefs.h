#pragma once

#include <map>
#include <string>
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
    using Value = std::variant<int, std::string>;

    bool empty() const { return m_Values.empty(); }
    size_t size() const { return m_Values.size(); }
    // Calls visit(key, value) for every value, in key order.
    template <class Visitor>
    void ForEach(Visitor&& visit) const {
        for (const auto& [key, value] : m_Values) {
            visit(key, value);
        }
    }

private:
    std::map<std::string, Value> m_Values;
};

}  // namespace engine
