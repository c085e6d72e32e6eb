#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Rebuilds every enabled layout group at the end of the frame.
class LayoutSystem : public FrameSystem {
public:
    void EndOfFrame() override { LayoutGroup::RebuildAll(); }
};

} // namespace engine
