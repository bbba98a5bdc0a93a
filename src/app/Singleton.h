#pragma once

#include <functional>
#include <memory>
#include <vector>

// Every singleton made so far, so that a test can start again from a fresh run's state.
class Singletons {
public:
    // Drops every instance; the next Instance() makes a new one. Tests only: a run keeps them.
    static void DropAll() {
        for (auto& drop : Drops()) {
            drop();
        }
        Drops().clear();
    }

private:
    template <class T>
    friend class Singleton;

    static std::vector<std::function<void()>>& Drops() {
        static std::vector<std::function<void()>> drops;
        return drops;
    }
};

// The one instance of T, made with T's parameterless constructor at the first use of Instance()
// and kept until the process ends, so a controller's fields outlive the screens it opens.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!ms_Instance) {
            ms_Instance.reset(new T());
            Singletons::Drops().push_back([] { ms_Instance.reset(); });
        }
        return *ms_Instance;
    }

protected:
    Singleton() = default;

    static inline std::unique_ptr<T> ms_Instance;
};
