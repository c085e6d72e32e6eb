#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}

// The floating hit text of battles: red, grows while rising, then drifts on, shrinks and goes
// back to the pool. Prefab: "TipsHit" with a Text on its root.
class TipsHit : public engine::Component {
public:
    static constexpr int kCriticalFontSize = 35;
    static constexpr int kNormalFontSize = 25;

    void Init(const std::string& text, float x, float y, float z, bool isCritical);

protected:
    void Awake() override;

private:
    engine::Text* m_Text = nullptr;
};
