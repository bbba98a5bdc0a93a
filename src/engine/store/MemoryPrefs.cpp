/*
 * Keeps integers and texts together in one map of variants, so a key has one value of one kind at
 * a time.
 */
#include "engine/store/MemoryPrefs.h"

namespace engine {

namespace {
// T is deduced from the default passed in and picks the variant alternative to read; get_if gives
// null for the other kind, which leads to the default.
template <class T, class Map>
T Read(const Map& values, const std::string& key, const T& defaultValue) {
    auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}
}  // namespace

bool MemoryPrefs::HasKey(const std::string& key) {
    return m_Values.contains(key);
}

int MemoryPrefs::GetInt(const std::string& key, int defaultValue) {
    return Read(m_Values, key, defaultValue);
}

void MemoryPrefs::SetInt(const std::string& key, int value) {
    m_Values[key] = value;
}

std::string MemoryPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(m_Values, key, defaultValue);
}

void MemoryPrefs::SetString(const std::string& key, const std::string& value) {
    m_Values[key] = value;
}

}  // namespace engine
