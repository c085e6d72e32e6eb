/*
 * Keeps the list of enabled text labels, works out the directions their text runs in, and loads
 * and saves their settings.
 */
#include "engine/render/TextLabel3D.h"

#include "base/TextTranslation.h"
#include "engine/core/Node.h"
#include "engine/prefab/JsonMath.h"

namespace engine {

namespace {

std::vector<TextLabel3D*>& Enabled() {
    static std::vector<TextLabel3D*> labels;
    return labels;
}

} // namespace

// Returns a copy, so labels enabled or disabled while a caller walks it do not disturb the loop.
std::vector<TextLabel3D*> TextLabel3D::ActiveLabels() {
    return Enabled();
}

TextLabel3D::Axes TextLabel3D::AxesFor(const Node& viewer) const {
    // A billboard takes the viewer's rotation and ignores positions, so all billboards seen by one
    // viewer lie parallel.
    Quaternion rotation = m_Billboard ? viewer.WorldRotation() : GetNode()->WorldRotation();
    return {rotation.Rotate(Vec3::Right()), rotation.Rotate(Vec3::Up())};
}

void TextLabel3D::OnEnable() {
    Enabled().push_back(this);
}

void TextLabel3D::OnDisable() {
    std::erase(Enabled(), this);
}

void TextLabel3D::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "text", m_Text);
    // Translated once, on loading; text given to SetText is stored as it comes.
    m_Text = TextTranslation::Translate(m_Text);
    ReadSetting(settings, "color", m_Color);
    ReadSetting(settings, "size", m_Size);
    ReadSetting(settings, "billboard", m_Billboard);
}

void TextLabel3D::SaveSettings(nlohmann::json& settings) const {
    settings["text"] = m_Text;
    settings["color"] = m_Color;
    settings["size"] = m_Size;
    settings["billboard"] = m_Billboard;
}

} // namespace engine
