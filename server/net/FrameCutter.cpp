#include "server/net/FrameCutter.h"

#include <algorithm>
#include <cstring>

namespace server {

FrameCutter::FrameCutter(std::shared_ptr<FrameMemory> memory)
    : m_Memory(std::move(memory)), m_Buffer(kSmallBuffer) {}

FrameCutter::~FrameCutter() {
    Release();
}

void FrameCutter::Release() {
    m_Memory->Give(m_Buffer.size() - std::min(m_Buffer.size(), kSmallBuffer));
    m_Buffer.clear();
    m_Buffer.shrink_to_fit();
    m_Begin = m_End = 0;
}

size_t FrameCutter::NeededForCurrentFrame() const {
    if (Buffered() < kHeaderSize)
        return kHeaderSize;
    size_t payload =
        static_cast<size_t>(m_Buffer[m_Begin]) | (static_cast<size_t>(m_Buffer[m_Begin + 1]) << 8);
    return kHeaderSize + payload;
}

bool FrameCutter::MakeRoom() {
    if (m_Begin > 0) {
        std::memmove(m_Buffer.data(), m_Buffer.data() + m_Begin, Buffered());
        m_End -= m_Begin;
        m_Begin = 0;
    }
    // After the complete frames are taken, what is left is shorter than the frame it starts. The
    // buffer takes one more step of that frame once the bytes so far fill it, or goes back down
    // to the small size.
    size_t needed = NeededForCurrentFrame();
    size_t wanted = kSmallBuffer;
    if (needed > kSmallBuffer)
        wanted = std::min(needed, std::max(m_Buffer.size(), kSmallBuffer) +
                                      (m_End == m_Buffer.size() ? kGrowthStep : 0));
    return wanted == m_Buffer.size() || Resize(wanted);
}

bool FrameCutter::Resize(size_t wanted) {
    size_t before = m_Buffer.size() - std::min(m_Buffer.size(), kSmallBuffer);
    size_t after = wanted - kSmallBuffer;
    if (after > before && !m_Memory->Take(after - before))
        return false;
    if (after < before)
        m_Memory->Give(before - after);
    // A buffer of exactly the size wanted: a vector grown in place would double its capacity.
    std::vector<uint8_t> resized(wanted);
    std::memcpy(resized.data(), m_Buffer.data(), m_End);
    m_Buffer.swap(resized);
    return true;
}

std::span<uint8_t> FrameCutter::WritableSpan() {
    if (m_Buffer.empty() || !MakeRoom())
        return {};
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
