#pragma once

// The instance of a class an application has one of: the first object to claim it becomes
// T::Instance() until it releases it or goes; objects that claim later stay inert (IsInstance() is
// false for them) and never take over. Each class claims where its own rule says, in its
// constructor or when it wakes. Main thread only.
template <class T> class FirstInstance {
public:
    FirstInstance(const FirstInstance&) = delete;
    FirstInstance& operator=(const FirstInstance&) = delete;

    // Null before the first claim and after the holder released it.
    static T* Instance() { return static_cast<T*>(s_Holder); }

protected:
    FirstInstance() = default;
    ~FirstInstance() { ReleaseInstance(); }

    // Takes the slot when it is free; true when this object holds it.
    bool ClaimInstance() {
        if (!s_Holder)
            s_Holder = this;
        return IsInstance();
    }
    // Frees the slot if this object holds it; a later object may then claim it.
    void ReleaseInstance() {
        if (IsInstance())
            s_Holder = nullptr;
    }
    bool IsInstance() const { return s_Holder == this; }

private:
    inline static FirstInstance* s_Holder = nullptr;
};
