#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component that sizes or places rectangles: layout groups and content size fitters. All the
// enabled ones rebuild at the end of every frame (and on RebuildAll), deepest first, so a parent
// sees its children's final sizes.
class LayoutController : public Component {
public:
    virtual void Rebuild() = 0;
    static void RebuildAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
