#include "engine/ui/Utf8.h"

namespace engine::utf8 {

namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

size_t Length(std::string_view text) {
    size_t count = 0;
    for (char byte : text)
        if (!IsContinuation(byte))
            ++count;
    return count;
}

std::string_view Prefix(std::string_view text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!IsContinuation(text[i]) && seen++ == count)
            return text.substr(0, i);
    return text;
}

void PopBack(std::string& text) {
    while (!text.empty() && IsContinuation(text.back()))
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

} // namespace engine::utf8
