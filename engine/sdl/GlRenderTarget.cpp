/*
 * Builds a framebuffer around a colour texture and, when more than one sample is asked for, a
 * second multisampled framebuffer beside it. A positive m_Samples means the second one is in use:
 * Bind then directs draws there, and Resolve must run before the texture or BindForReading shows
 * them. Without it, draws land in the texture directly.
 */
#include "engine/sdl/GlRenderTarget.h"

#include "engine/sdl/Gl.h"

namespace engine {

GlRenderTarget::GlRenderTarget(int width, int height, int samples) : m_Width(width), m_Height(height) {
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and GL's default minifying filter expects mipmaps, without
    // which the texture would not be sampleable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &m_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    m_Complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Multisampling is an addition to a working target: if it is refused, m_Complete stays true
    // and the plain framebuffer is used.
    if (m_Complete && samples > 1) {
        MakeMultisampled(samples);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::MakeMultisampled(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Clamped to the driver's limit: asking for 8 where the most is 4 gives 4. A result of 1 or
    // less leaves the target without multisampling.
    samples = samples < most ? samples : most;
    if (samples <= 1) {
        return;
    }
    glGenRenderbuffers(1, &m_SampledColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_SampledColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, m_Width, m_Height);
    glGenRenderbuffers(1, &m_SampledDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_SampledDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, m_Width, m_Height);
    glGenFramebuffers(1, &m_SampledFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_SampledFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_SampledColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_SampledDepth);
    // m_Samples is set only once the framebuffer is complete, since Bind and Resolve choose by it.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        m_Samples = samples;
    } else {
        // Refused: the camera draws into the texture directly, as without samples.
        DropMultisampled();
    }
}

// GL ignores the name 0, so the destructor can call this whether or not the multisampled buffers
// were made.
void GlRenderTarget::DropMultisampled() {
    glDeleteFramebuffers(1, &m_SampledFramebuffer);
    glDeleteRenderbuffers(1, &m_SampledDepth);
    glDeleteRenderbuffers(1, &m_SampledColor);
    m_SampledFramebuffer = m_SampledDepth = m_SampledColor = 0;
    m_Samples = 0;
}

GlRenderTarget::~GlRenderTarget() {
    DropMultisampled();
    glDeleteFramebuffers(1, &m_Framebuffer);
    glDeleteRenderbuffers(1, &m_Depth);
    glDeleteTextures(1, &m_Texture);
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Samples > 0 ? m_SampledFramebuffer : m_Framebuffer);
    glViewport(0, 0, m_Width, m_Height);
}

void GlRenderTarget::Resolve() const {
    if (m_Samples == 0) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_SampledFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Framebuffer);
    // Both rectangles have the same size, as GL requires when blitting from a multisampled
    // framebuffer. Only colour is copied; depth stays behind. Afterwards the default framebuffer
    // is bound, whereas the early return above leaves the binding alone.
    glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::BindForReading() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
}

} // namespace engine
