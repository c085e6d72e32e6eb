#pragma once

#include "engine/math/Vec2.h"
#include "engine/ui/RichText.h"

#include <vector>

namespace engine {

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

// Coloured runs in lines, measured with TextMetrics at the size: a break at every '\n' and, with
// a wrap width above zero, before a word or a wide character that would pass it (the space at
// such a break is dropped). A word wider than the whole width keeps a line of its own.
std::vector<TextLine> LayOutText(const std::vector<TextRun>& runs, float size, float wrapWidth = 0);
// The widest line by the lines' height.
Vec2 TextBlockSize(const std::vector<TextLine>& lines, float size);

} // namespace engine
