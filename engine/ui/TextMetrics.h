#pragma once

#include <functional>
#include <string_view>

namespace engine {

// How wide a piece of text is at a font size, in the units of the size; a line is one size high.
// The window backend installs its font's measure. Without one (headless runs, tests) a fixed
// metric holds, so layouts are stable: half the size for a narrow character, the whole size for
// a wide one (CJK, kana, hangul, full-width forms).
class TextMetrics {
public:
    using Measure = std::function<float(std::string_view utf8, float size)>;

    static float Width(std::string_view utf8, float size);
    static float FixedWidth(std::string_view utf8, float size);
    // An empty measure brings back the fixed one.
    static void SetMeasure(Measure measure);
};

} // namespace engine
