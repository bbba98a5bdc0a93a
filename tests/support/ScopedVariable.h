#pragma once

#include <optional>
#include <string>

namespace testing_support {

// Sets a variable of the environment (or unsets it, for nothing) until it goes out of scope,
// then puts back what it was.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value);

    const char* m_Name;
    std::optional<std::string> m_Old;
};

}  // namespace testing_support
