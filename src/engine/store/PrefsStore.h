#pragma once

#include <string>

namespace engine {

// A persistent key-value store of integers and texts. Reading a key stored as the other kind gives
// the default.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    virtual bool HasKey(const std::string& key) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Makes what was set so far durable, where the store keeps it anywhere but in memory.
    virtual void Flush() {}
};

}  // namespace engine
