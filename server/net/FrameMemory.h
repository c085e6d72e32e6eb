#pragma once

#include <cstddef>
#include <limits>

namespace server {

// The bytes that buffers of unfinished frames hold beyond their small size, over every session:
// a bound on what half-sent frames can make the server keep. Event loop only.
class FrameMemory {
public:
    explicit FrameMemory(size_t limit = std::numeric_limits<size_t>::max()) : m_Limit(limit) {}

    // False, taking nothing, when the bytes would pass the limit.
    bool Take(size_t bytes);
    void Give(size_t bytes) { m_InUse -= bytes; }
    size_t InUse() const { return m_InUse; }

private:
    size_t m_Limit;
    size_t m_InUse = 0;
};

} // namespace server
