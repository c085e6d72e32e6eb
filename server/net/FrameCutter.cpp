#include "server/net/FrameCutter.h"

#include <algorithm>
#include <cstring>

namespace server {

namespace {

constexpr size_t kSmallBuffer = 512;

} // namespace

FrameCutter::FrameCutter() : m_Buffer(kSmallBuffer) {}

size_t FrameCutter::NeededForCurrentFrame() const {
    if (Buffered() < kHeaderSize)
        return kHeaderSize;
    size_t payload =
        static_cast<size_t>(m_Buffer[m_Begin]) | (static_cast<size_t>(m_Buffer[m_Begin + 1]) << 8);
    return kHeaderSize + payload;
}

void FrameCutter::MakeRoom() {
    if (m_Begin > 0) {
        std::memmove(m_Buffer.data(), m_Buffer.data() + m_Begin, Buffered());
        m_End -= m_Begin;
        m_Begin = 0;
    }
    // After the complete frames are taken, what is left is shorter than the frame it starts, so
    // the buffer can be sized to exactly that frame (or back down to the small size).
    size_t wanted = std::max(kSmallBuffer, NeededForCurrentFrame());
    if (m_Buffer.size() != wanted) {
        m_Buffer.resize(wanted);
        m_Buffer.shrink_to_fit();
    }
}

std::span<uint8_t> FrameCutter::WritableSpan() {
    MakeRoom();
    return {m_Buffer.data() + m_End, m_Buffer.size() - m_End};
}

void FrameCutter::Commit(size_t bytesRead) {
    m_End += std::min(bytesRead, m_Buffer.size() - m_End);
}

std::span<const uint8_t> FrameCutter::NextFrame() {
    size_t needed = NeededForCurrentFrame();
    if (Buffered() < kHeaderSize || Buffered() < needed) {
        if (m_Begin == m_End)
            m_Begin = m_End = 0;
        return {};
    }
    std::span<const uint8_t> frame(m_Buffer.data() + m_Begin, needed);
    m_Begin += needed;
    return frame;
}

} // namespace server
