#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

#include <string>
#include <vector>

namespace engine {

class Node;

// Text shown in the world at its node (names over heads), centred there. With billboard on it
// turns to face the camera; with it off it keeps its node's orientation (lines along the node's
// right axis, upwards along its up axis, read from the side its forward axis points away from).
// The size is the height of a line in world units.
class TextLabel3D : public Component {
public:
    struct Axes {
        Vec3 right;
        Vec3 up;
    };

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float Size() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    bool Billboard() const { return m_Billboard; }
    void SetBillboard(bool billboard) { m_Billboard = billboard; }

    // The world directions the text runs along and grows up to, seen from the viewer's node.
    Axes AxesFor(const Node& viewer) const;

    static std::vector<TextLabel3D*> ActiveLabels();

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_Text;
    Color m_Color = Color::White();
    float m_Size = 0.3f;
    bool m_Billboard = true;
};

} // namespace engine
