/*
 * Scans for colour tags while keeping a stack of open colours, and emits the text between tags in
 * the colour on top. A tag still open at the end colours the rest of the text.
 */
#include "engine/ui/RichText.h"

namespace engine {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty())
        return;
    // Joins neighbours of equal colour, so a tag that changes nothing does not split a run.
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), color});
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    size_t literalStart = 0;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::string_view rest = text.substr(at);
        if (rest.starts_with(kOpen)) {
            size_t end = rest.find('>');
            auto color = end == std::string_view::npos
                             ? std::nullopt
                             : Color::FromHex(rest.substr(kOpen.size(), end - kOpen.size()));
            if (color) {
                Append(runs, text.substr(literalStart, at - literalStart), colors.back());
                colors.push_back(*color);
                // The end is counted from the tag's start: in "a<color=#FF0000>b" at is 1 and end
                // is 14, so scanning resumes at 16, the b.
                at += end + 1;
                literalStart = at;
                continue;
            }
        } else if (rest.starts_with(kClose) && colors.size() > 1) {
            // The base colour is never popped; a closing tag with nothing open stays as text.
            Append(runs, text.substr(literalStart, at - literalStart), colors.back());
            colors.pop_back();
            at += kClose.size();
            literalStart = at;
            continue;
        }
        // Steps past this '<', or find would return it again forever.
        ++at;
    }
    Append(runs, text.substr(literalStart), colors.back());
    return runs;
}

} // namespace engine
