/*
 * Resolves a name to a GL texture id, with render targets taking precedence over library pictures.
 */
#include "engine/sdl/TextureRegistry.h"

#include "engine/render/TextureLibrary.h"

namespace engine {

std::optional<unsigned> TextureRegistry::Find(const std::string& name) {
    if (auto target = m_Targets.find(name); target != m_Targets.end())
        return target->second;
    std::shared_ptr<const Texture> picture = TextureLibrary::Instance().Load(name);
    if (!picture || picture->IsRenderTarget()) {
        m_Uploads.erase(name);
        return std::nullopt;
    }
    Upload& upload = m_Uploads[name];
    // Pointers are compared, not pixels. Holding the old picture keeps its address from being
    // reused by a new one.
    if (upload.picture != picture) {
        upload.texture =
            std::make_unique<GlTexture>(picture->Width(), picture->Height(), picture->Pixels().data());
        upload.picture = std::move(picture);
        ++m_Revision;
    }
    return upload.texture->Id();
}

} // namespace engine
