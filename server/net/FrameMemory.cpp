/*
 * Grants bytes against a shared limit, subtracting to avoid an overflowing sum.
 */
#include "server/net/FrameMemory.h"

namespace server {

bool FrameMemory::Take(size_t bytes) {
    if (bytes > m_Limit - m_InUse)
        return false;
    m_InUse += bytes;
    return true;
}

} // namespace server
