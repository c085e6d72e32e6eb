/*
 * Lists a dispose function per singleton type and runs them in reverse order of creation.
 */
#include "base/TSingleton.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<void (*)()>& Disposers() {
    static std::vector<void (*)()> disposers;
    return disposers;
}
} // namespace

void TSingletons::DisposeAll() {
    std::vector<void (*)()> disposers;
    // Emptied first, so a singleton created during disposal registers in a fresh list.
    disposers.swap(Disposers());
    for (auto it = disposers.rbegin(); it != disposers.rend(); ++it)
        (*it)();
}

void TSingletons::Created(void (*dispose)()) {
    // A type made again after its own Dispose is still listed.
    if (std::find(Disposers().begin(), Disposers().end(), dispose) == Disposers().end())
        Disposers().push_back(dispose);
}
