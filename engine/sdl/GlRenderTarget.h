#pragma once

namespace engine {

// An offscreen colour texture with a depth buffer that a camera draws into. With samples, the
// camera draws into multisampled buffers that Resolve averages into the texture.
class GlRenderTarget {
public:
    GlRenderTarget(int width, int height, int samples = 0);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    bool IsComplete() const { return m_Complete; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // The samples per pixel drawn with; 0 when the driver refused them.
    int Samples() const { return m_Samples; }
    unsigned Texture() const { return m_Texture; }
    // Draws go here until another framebuffer is bound.
    void Bind() const;
    // Brings what was drawn into the texture; nothing to do without samples.
    void Resolve() const;
    // Binds the texture's own framebuffer for reading its pixels back.
    void BindForReading() const;

private:
    void MakeMultisampled(int samples);
    void DropMultisampled();

    int m_Width;
    int m_Height;
    int m_Samples = 0;
    unsigned m_Framebuffer = 0;
    unsigned m_Texture = 0;
    unsigned m_Depth = 0;
    unsigned m_SampledFramebuffer = 0;
    unsigned m_SampledColor = 0;
    unsigned m_SampledDepth = 0;
    bool m_Complete = false;
};

} // namespace engine
