#include "support/ScopedVariable.h"

#include <cstdlib>

namespace testing_support {

ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value)
    : m_Name(name) {
    if (const char* old = std::getenv(name)) {
        m_Old = old;
    }
    Set(value);
}

ScopedVariable::~ScopedVariable() {
    Set(m_Old);
}

void ScopedVariable::Set(const std::optional<std::string>& value) {
    value ? setenv(m_Name, value->c_str(), 1) : unsetenv(m_Name);
}

}  // namespace testing_support
