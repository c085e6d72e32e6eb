#pragma once

#include "server/net/FrameMemory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace server {

// Cuts the byte stream of one connection into frames (2-byte little-endian payload length, 2-byte
// id, payload). The buffer starts small and grows with the bytes of a frame as they arrive, a step
// at a time, never past the size its header announces: a half-sent frame holds at most its bytes
// and one step, whatever its header claims. Growth beyond the small size is taken from a
// FrameMemory shared by every session.
class FrameCutter {
public:
    static constexpr size_t kHeaderSize = 4;
    static constexpr size_t kMaxFrame = kHeaderSize + 65535;
    static constexpr size_t kSmallBuffer = 512;
    static constexpr size_t kGrowthStep = 4096;

    explicit FrameCutter(std::shared_ptr<FrameMemory> memory = std::make_shared<FrameMemory>());
    ~FrameCutter();
    FrameCutter(const FrameCutter&) = delete;
    FrameCutter& operator=(const FrameCutter&) = delete;

    // Free space to read into; never empty once every complete frame has been taken, unless the
    // shared memory refused the growth the unfinished frame needs.
    std::span<uint8_t> WritableSpan();
    void Commit(size_t bytesRead);

    // The next complete frame (header included), valid until the next call; empty when none is
    // complete yet.
    std::span<const uint8_t> NextFrame();

    // True while bytes of an unfinished frame are waiting.
    bool HasPartialFrame() const { return m_End > m_Begin; }
    size_t Capacity() const { return m_Buffer.size(); }
    // Gives the buffer's growth back; the cutter takes no more bytes afterwards.
    void Release();

private:
    size_t Buffered() const { return m_End - m_Begin; }
    size_t NeededForCurrentFrame() const;
    // False when the shared memory refused the growth.
    bool MakeRoom();
    bool Resize(size_t wanted);

    std::shared_ptr<FrameMemory> m_Memory;
    std::vector<uint8_t> m_Buffer;
    size_t m_Begin = 0;
    size_t m_End = 0;
};

} // namespace server
