#pragma once

#include "engine/math/Vec2.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiWidget.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

const char* TextAnchorName(TextAnchor anchor);
std::optional<TextAnchor> ParseTextAnchor(std::string_view name);

// A label. With rich text on, colour tags split it into coloured runs; the widget colour is the
// colour outside any tag. Lines break at '\n' and, with wrap on, inside the rectangle's width.
class Text : public UiWidget {
public:
    Text() { SetRaycastTarget(false); }

    WidgetKind Kind() const override { return WidgetKind::Text; }

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }
    bool IsRichText() const { return m_RichText; }
    void SetRichText(bool rich) { m_RichText = rich; }
    bool Wrap() const { return m_Wrap; }
    void SetWrap(bool wrap) { m_Wrap = wrap; }
    std::vector<TextRun> Runs() const;
    // The lines at the font size (canvas units), wrapped inside the width when wrap is on.
    std::vector<TextLine> Lines(float width) const;
    // The size the text needs: its widest line by its lines, wrapped inside the width when wrap is on.
    Vec2 PreferredSize(float width) const;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

private:
    std::string m_Text;
    int m_FontSize = 24;
    TextAnchor m_Alignment = TextAnchor::MiddleCenter;
    bool m_RichText = true;
    bool m_Wrap = false;
};

} // namespace engine
