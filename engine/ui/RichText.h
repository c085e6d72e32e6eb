#pragma once

#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;
    Color color;

    bool operator==(const TextRun&) const = default;
};

// Splits text with <color=#RRGGBB> ... </color> tags (nestable; #RRGGBBAA too) into runs of one
// colour each. Anything that is not a well-formed colour tag stays as literal text.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

} // namespace engine
