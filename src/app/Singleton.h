#pragma once

#include <memory>

// The one instance of T, made with T's parameterless constructor at the first use of Instance()
// and kept until the process ends, so a controller's fields outlive the screens it opens.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!ms_Instance) {
            ms_Instance.reset(new T());
        }
        return *ms_Instance;
    }

protected:
    Singleton() = default;

    static inline std::unique_ptr<T> ms_Instance;
};
