#pragma once

namespace engine {

// A part of the engine that works once per frame around the components' updates.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Before any Update: input routing.
    virtual void BeforeUpdate() {}
    // After Update and the timed calls, before LateUpdate: tweens, animation.
    virtual void AfterUpdate() {}
    // After LateUpdate: layout.
    virtual void EndOfFrame() {}
};

} // namespace engine
