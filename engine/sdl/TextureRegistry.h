#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

// GL textures by name: cameras' render targets and the sprites a game uploads.
class TextureRegistry {
public:
    void Set(const std::string& name, unsigned texture) { m_Textures[name] = texture; }
    void Remove(const std::string& name) { m_Textures.erase(name); }
    std::optional<unsigned> Find(const std::string& name) const {
        auto found = m_Textures.find(name);
        return found == m_Textures.end() ? std::nullopt : std::optional<unsigned>(found->second);
    }

private:
    std::map<std::string, unsigned> m_Textures;
};

} // namespace engine
