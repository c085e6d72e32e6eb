#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace server {

// Cuts the byte stream of one connection into frames (2-byte little-endian payload length, 2-byte
// id, payload). The buffer starts small and grows only to the size a header announces, so an idle
// session costs little and no frame can make it hold more than one largest frame.
class FrameCutter {
public:
    static constexpr size_t kHeaderSize = 4;
    static constexpr size_t kMaxFrame = kHeaderSize + 65535;

    FrameCutter();

    // Free space to read into; never empty once every complete frame has been taken.
    std::span<uint8_t> WritableSpan();
    void Commit(size_t bytesRead);

    // The next complete frame (header included), valid until the next call; empty when none is
    // complete yet.
    std::span<const uint8_t> NextFrame();

    // True while bytes of an unfinished frame are waiting.
    bool HasPartialFrame() const { return m_End > m_Begin; }

private:
    size_t Buffered() const { return m_End - m_Begin; }
    size_t NeededForCurrentFrame() const;
    void MakeRoom();

    std::vector<uint8_t> m_Buffer;
    size_t m_Begin = 0;
    size_t m_End = 0;
};

} // namespace server
