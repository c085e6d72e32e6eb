#pragma once

#include <cstdio>
#include <string>

namespace engine {

// Holds back what the process writes to its standard error while it lives, then passes it on
// without the lines that begin with the given text. For a library's notice that would only
// confuse a player, where the library offers no way to leave it out.
class StderrSieve {
public:
    explicit StderrSieve(std::string dropped);
    ~StderrSieve();
    StderrSieve(const StderrSieve&) = delete;
    StderrSieve& operator=(const StderrSieve&) = delete;

private:
    std::string m_Dropped;
    std::FILE* m_Held = nullptr;
    int m_Saved = -1;
};

} // namespace engine
