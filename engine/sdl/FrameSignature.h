#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

// A 64-bit FNV-1a digest of what a frame shows, so that a frame like the one on screen need not
// be drawn again.
class FrameSignature {
public:
    void AddBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            m_Value = (m_Value ^ bytes[i]) * 1099511628211ull;
        }
    }
    template <class T> void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        AddBytes(&value, sizeof value);
    }
    void Add(std::string_view text) {
        Add(text.size());
        AddBytes(text.data(), text.size());
    }
    uint64_t Value() const { return m_Value; }

private:
    uint64_t m_Value = 14695981039346656037ull;
};

} // namespace engine
