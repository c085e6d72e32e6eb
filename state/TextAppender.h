#pragma once

#include "state/Common.h"

#include <charconv>
#include <cstdint>
#include <string>

// Appends numbers and separators to a text through a buffer on the stack, moved over in a few
// pieces: a battle's picture is hundreds of short fields, and appending each to the string cost
// more than writing its digits. Writes exactly what Common::AppendInt/AppendFloat would.
class TextAppender {
public:
    explicit TextAppender(std::string& text) : m_Text(text) {}
    ~TextAppender() { Flush(); }
    TextAppender(const TextAppender&) = delete;
    TextAppender& operator=(const TextAppender&) = delete;

    void Int(int32_t value) {
        MakeRoom();
        m_At = std::to_chars(m_At, m_End, value).ptr;
    }
    void Float(float value) {
        int32_t whole = 0;
        if (Common::IsExactWhole(value, whole)) {
            Int(whole);
            return;
        }
        Flush();
        Common::AppendFloat(m_Text, value);
    }
    void Char(char c) {
        MakeRoom();
        *m_At++ = c;
    }
    void Flush() {
        m_Text.append(m_Buffer, m_At);
        m_At = m_Buffer;
    }

private:
    static constexpr long kLongestField = 16; // an int32 with its sign, and a separator

    void MakeRoom() {
        if (m_End - m_At < kLongestField)
            Flush();
    }

    std::string& m_Text;
    char m_Buffer[256] = {};
    char* m_At = m_Buffer;
    char* const m_End = m_Buffer + sizeof m_Buffer;
};
