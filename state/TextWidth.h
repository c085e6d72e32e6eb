#pragma once

#include <cstdint>
#include <string_view>

// How wide a typed name counts against its limit, on the client that cuts it and on the server that
// checks it: the ideographs U+4E00 to U+9FA5 count 2, every other character below U+0100 counts 1,
// and all else counts nothing, U+FFFD for an ill-formed piece included.
class TextWidth {
public:
    static constexpr int32_t Of(char32_t code) {
        if (code >= 0x4E00 && code <= 0x9FA5)
            return 2;
        return code < 0x100 ? 1 : 0;
    }

    static constexpr int32_t Of(std::u32string_view codes) {
        int32_t width = 0;
        for (char32_t code : codes)
            width += Of(code);
        return width;
    }
};
