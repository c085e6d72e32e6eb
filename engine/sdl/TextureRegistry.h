#pragma once

#include "engine/render/Texture.h"
#include "engine/sdl/GlTexture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// GL textures by name: the cameras' render targets, and the pictures of the texture library,
// uploaded on first use and again when the library's picture of that name changes.
class TextureRegistry {
public:
    void Set(const std::string& name, unsigned texture) { m_Targets[name] = texture; }
    void Remove(const std::string& name) { m_Targets.erase(name); }
    std::optional<unsigned> Find(const std::string& name);

private:
    struct Upload {
        std::shared_ptr<const Texture> picture;
        std::unique_ptr<GlTexture> texture;
    };

    std::map<std::string, unsigned> m_Targets;
    std::map<std::string, Upload> m_Uploads;
};

} // namespace engine
