#pragma once

#include "engine/render/Texture.h"
#include "engine/sdl/GlTexture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// GL textures by name: the cameras' render targets, and the pictures of the texture library,
// uploaded on first use and again when the library's picture of that name changes.
class TextureRegistry {
public:
    void Set(const std::string& name, unsigned texture) {
        m_Targets[name] = texture;
        ++m_Revision;
    }
    void Remove(const std::string& name) {
        m_Targets.erase(name);
        ++m_Revision;
    }
    std::optional<unsigned> Find(const std::string& name);
    // Counts the changes of any texture's pixels or name, so an unchanged frame can be told.
    uint64_t Revision() const { return m_Revision; }

private:
    struct Upload {
        std::shared_ptr<const Texture> picture;
        std::unique_ptr<GlTexture> texture;
    };

    std::map<std::string, unsigned> m_Targets;
    std::map<std::string, Upload> m_Uploads;
    uint64_t m_Revision = 0;
};

} // namespace engine
