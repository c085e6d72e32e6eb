#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine {

// A 64-bit FNV-1a style digest of what a frame shows, so that a frame like the one on screen need not
// be drawn again.
class FrameSignature {
public:
    // Eight bytes a step: a frame's UI alone can be a megabyte of vertices.
    void AddBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + i, sizeof word);
            Mix(word);
        }
        for (; i < size; ++i) {
            Mix(bytes[i]);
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
    void Mix(uint64_t value) { m_Value = (m_Value ^ value) * 1099511628211ull; }

    uint64_t m_Value = 14695981039346656037ull;
};

} // namespace engine
