/*
 * Breaks coloured text into lines that fit a width. LayOutText cuts each run into words, single
 * spaces, single wide characters and newlines, and hands them in order to a LineBuilder, which
 * measures each piece and decides whether it joins the current line, starts a new one or is
 * dropped. Pieces never span two runs, so a colour change also ends a word.
 */
#include "engine/ui/TextLayout.h"

#include "base/Utf8.h"
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

enum class Piece { Word, Space, Wide, Newline };

Piece KindAt(std::string_view text, size_t at) {
    char c = text[at];
    if (c == '\n')
        return Piece::Newline;
    if (c == ' ')
        return Piece::Space;
    // From U+3000 on (CJK and beyond) a line may break after any character.
    return Utf8::First(text.substr(at)).code >= 0x3000 ? Piece::Wide : Piece::Word;
}

size_t PieceEnd(std::string_view text, size_t at, Piece kind) {
    auto nextCharacter = [&](size_t from) { return from + Utf8::First(text.substr(from)).length; };
    // Only words are gathered over several characters; any other piece is one character, so a line
    // can break on either side of it.
    if (kind != Piece::Word)
        return nextCharacter(at);
    size_t end = at;
    while (end < text.size() && KindAt(text, end) == Piece::Word)
        end = nextCharacter(end);
    return end;
}

// Holds the lines built so far. There is at least one line from the start, so back() is valid and
// empty text still yields one line. m_Wrapped tells whether the current line began by wrapping or
// by a newline.
class LineBuilder {
public:
    LineBuilder(float size, float wrapWidth) : m_Size(size), m_Wrap(wrapWidth) {}

    void Add(std::string_view piece, Piece kind, Color color) {
        if (kind == Piece::Newline) {
            m_Lines.emplace_back();
            m_Wrapped = false;
            return;
        }
        float width = TextMetrics::Width(piece, m_Size);
        TextLine& line = m_Lines.back();
        // The check for runs lets a piece wider than the whole width stay on an empty line instead
        // of leaving that line blank. For example, at 5 units a character and a wrap width of 22,
        // "ab " takes 15 and "cd" would make 25, so "cd" moves down and the first line shrinks to
        // 10.
        if (m_Wrap > 0 && !line.runs.empty() && line.width + width > m_Wrap) {
            if (kind == Piece::Space)
                return;
            // Must come before emplace_back, which may reallocate the vector and leave the
            // reference dangling; the code below therefore asks for back() again.
            DropTrailingSpace(line);
            m_Lines.emplace_back();
            m_Wrapped = true;
        }
        // Spaces at the start of a wrapped line vanish, while those after a newline stay as
        // indentation.
        if (kind == Piece::Space && m_Wrapped && m_Lines.back().runs.empty())
            return;
        Append(m_Lines.back(), piece, color, width);
    }

    std::vector<TextLine> Take() { return std::move(m_Lines); }

private:
    static void Append(TextLine& line, std::string_view piece, Color color, float width) {
        // Neighbouring pieces of one colour merge into one run, so a line has no more runs than it
        // has colour changes need.
        if (line.runs.empty() || line.runs.back().color != color)
            line.runs.push_back({std::string(piece), color});
        else
            line.runs.back().text += piece;
        line.width += width;
    }

    void DropTrailingSpace(TextLine& line) const {
        // Relies on the caller having checked that the line has runs.
        std::string& last = line.runs.back().text;
        if (last.empty() || last.back() != ' ')
            return;
        last.pop_back();
        // Held at zero because subtracting measured widths can leave a small negative remainder.
        line.width = std::max(0.0f, line.width - TextMetrics::Width(" ", m_Size));
        if (last.empty())
            line.runs.pop_back();
    }

    float m_Size;
    float m_Wrap;
    bool m_Wrapped = false;
    std::vector<TextLine> m_Lines = std::vector<TextLine>(1);
};

} // namespace

std::vector<TextLine> LayOutText(const std::vector<TextRun>& runs, float size, float wrapWidth) {
    LineBuilder builder(size, wrapWidth);
    for (const TextRun& run : runs) {
        std::string_view text = run.text;
        for (size_t at = 0; at < text.size();) {
            Piece kind = KindAt(text, at);
            size_t end = PieceEnd(text, at, kind);
            builder.Add(text.substr(at, end - at), kind, run.color);
            at = end;
        }
    }
    return builder.Take();
}

Vec2 TextBlockSize(const std::vector<TextLine>& lines, float size) {
    float width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    // Three lines at size 24 are 72 high.
    return {width, size * static_cast<float>(lines.size())};
}

} // namespace engine
