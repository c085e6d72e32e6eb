/*
 * Turns a label's string and settings into coloured runs, wrapped lines and a measured size. Each
 * query starts again from the stored text: PreferredSize calls Lines, and Lines calls Runs, so
 * nothing is cached and setters need not invalidate anything.
 */
#include "engine/ui/Text.h"

#include "base/TextTranslation.h"
#include "engine/prefab/JsonMath.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// In the order of TextAnchor, since both conversions use the enum value as the index: MiddleLeft
// is 3 and so the fourth name. Saved settings hold these names, so renaming one makes older
// settings fail to match.
constexpr const char* kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};

} // namespace

const char* TextAnchorName(TextAnchor anchor) {
    return kAnchorNames[static_cast<size_t>(anchor)];
}

std::optional<TextAnchor> ParseTextAnchor(std::string_view name) {
    auto it = std::find(std::begin(kAnchorNames), std::end(kAnchorNames), name);
    if (it == std::end(kAnchorNames))
        return std::nullopt;
    return static_cast<TextAnchor>(it - std::begin(kAnchorNames));
}

std::vector<TextRun> Text::Runs() const {
    if (!m_RichText)
        return {{m_Text, GetColor()}};
    return ParseRichText(m_Text, GetColor());
}

std::vector<TextLine> Text::Lines(float width) const {
    // Zero means no wrapping to LayOutText, so with wrap on the width is held at 1 or more; a
    // collapsed rectangle then still wraps.
    return LayOutText(Runs(), static_cast<float>(m_FontSize), m_Wrap ? std::max(width, 1.0f) : 0.0f);
}

Vec2 Text::PreferredSize(float width) const {
    return TextBlockSize(Lines(width), static_cast<float>(m_FontSize));
}

void Text::LoadSettings(const nlohmann::json& settings) {
    UiWidget::LoadSettings(settings);
    ReadSetting(settings, "text", m_Text);
    // Translated on loading only; SetText stores its string as given.
    m_Text = TextTranslation::Translate(m_Text);
    ReadSetting(settings, "fontSize", m_FontSize);
    ReadSetting(settings, "richText", m_RichText);
    ReadSetting(settings, "wrap", m_Wrap);
    std::string alignment;
    ReadSetting(settings, "alignment", alignment);
    // A missing or unknown name keeps the present alignment.
    m_Alignment = ParseTextAnchor(alignment).value_or(m_Alignment);
}

void Text::SaveSettings(nlohmann::json& settings) const {
    UiWidget::SaveSettings(settings);
    settings["text"] = m_Text;
    settings["fontSize"] = m_FontSize;
    settings["richText"] = m_RichText;
    settings["wrap"] = m_Wrap;
    settings["alignment"] = TextAnchorName(m_Alignment);
}

} // namespace engine
