#pragma once

#include "engine/math/Matrix4.h"
#include "engine/math/Vec3.h"
#include "engine/sdl/FrameSignature.h"
#include "engine/sdl/GlProgram.h"

#include <vector>

namespace engine {

class Camera;

// Draws the playing particle effects as soft round billboards facing the camera, over the meshes
// and tested against their depth without writing it: the alpha-blended ones back to front, then
// the additive ones, whose order does not matter.
class ParticlePass {
public:
    ParticlePass() = default;
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool Init();
    // Lists the live particles of every active effect in the world; returns how many.
    int Gather();
    void AddTo(FrameSignature& signature) const;
    void Draw(const Camera& camera, const Matrix4& viewProjection);

private:
    struct Billboard {
        float centre[3];
        float size;
        float color[4];
    };

    void DrawList(const std::vector<Billboard>& billboards) const;

    GlProgram m_Program;
    int m_ViewProjection = -1;
    int m_CameraRight = -1;
    int m_CameraUp = -1;
    unsigned m_VertexArray = 0;
    unsigned m_CornerBuffer = 0;
    unsigned m_InstanceBuffer = 0;
    // Kept between frames so that the lists keep their memory.
    std::vector<Billboard> m_Alpha;
    std::vector<Billboard> m_Additive;
    std::vector<float> m_Depths;
    std::vector<Billboard> m_Sorted;
    std::vector<size_t> m_Order;
};

} // namespace engine
