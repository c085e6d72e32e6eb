#pragma once

namespace engine {

// An offscreen colour texture with a depth buffer that a camera draws into.
class GlRenderTarget {
public:
    GlRenderTarget(int width, int height);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    bool IsComplete() const { return m_Complete; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    unsigned Texture() const { return m_Texture; }
    // Draws go here until another framebuffer is bound.
    void Bind() const;

private:
    int m_Width;
    int m_Height;
    unsigned m_Framebuffer = 0;
    unsigned m_Texture = 0;
    unsigned m_Depth = 0;
    bool m_Complete = false;
};

} // namespace engine
