#pragma once

#include <memory>

// Forgets every singleton created so far, newest first; test fixtures call it between tests.
class TSingletons {
public:
    static void DisposeAll();

private:
    template <class T> friend class TSingleton;
    static void Created(void (*dispose)());
};

// One lazily created instance per class T, made on first use from the main thread (no lock).
template <class T> class TSingleton {
public:
    virtual ~TSingleton() = default;
    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;

    static T& Instance() {
        if (!s_Instance) {
            s_Instance = std::make_unique<T>();
            TSingletons::Created(&TSingleton::Dispose);
            s_Instance->Init();
        }
        return *s_Instance;
    }
    static T& GetInstance() { return Instance(); }

    // Destroys the instance; the next use makes a new one. Never call it from the instance itself.
    static void Dispose() { s_Instance.reset(); }
    static bool HasInstance() { return s_Instance != nullptr; }

    virtual void Init() {}

protected:
    TSingleton() = default;

private:
    inline static std::unique_ptr<T> s_Instance;
};
