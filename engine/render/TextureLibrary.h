#pragma once

#include "engine/render/Texture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AssetPackage;

// The application's built-in pictures by name: sprites from packages, the render textures that
// cameras draw into, and files of the resource folder (NAME.png, .jpg, .bmp, .tga, or
// NAME.rendertexture holding {"size": [w, h]}), read on first use. A name is letters, digits,
// '_' and '-' only, so it never reaches outside the folder. A sprite's file is read and its header
// checked when the sprite is added, and decoded when it is first asked for: a launch decodes only
// what its first screen draws, and a headless run none it never draws.
class TextureLibrary {
public:
    static TextureLibrary& Instance();

    void SetResourceFolder(std::filesystem::path folder);
    // The picture of the name; none when it is missing or its file is not a picture. A missing
    // name is remembered, so asking each frame does not touch the disk.
    std::shared_ptr<const Texture> Load(const std::string& name);

    void Add(std::shared_ptr<Texture> texture);
    // A sprite entry of a package: {"file": "NAME.png"} (a file of the resource folder), or a
    // generated panel {"color": "#RRGGBB", "border": pixels, "size": [w, h]} whose frame of
    // that width is the colour darkened. False (and a log line) when the entry is neither, or its
    // file is missing or does not start like a picture; a file that fails further in is logged,
    // the same way, by the Load that first decodes it.
    bool AddSprite(const std::string& name, const std::string& description);
    // Every entry of a sprite package; returns how many became pictures.
    int AddSprites(const AssetPackage& package);
    // A camera's target: made on first use, resized to what the camera asks for.
    void LinkRenderTarget(const std::string& name, int width, int height);

    // Forgets every picture and the folder; for tests.
    void Clear();

private:
    std::shared_ptr<Texture> ReadFromFolder(const std::string& name) const;
    std::optional<std::vector<std::uint8_t>> SpriteFile(const std::string& name,
                                                        const std::string& file) const;
    std::shared_ptr<const Texture> DecodeSprite(const std::string& name);

    std::filesystem::path m_Folder;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_Textures;
    std::set<std::string, std::less<>> m_Missing;
    // Sprite files read but not decoded yet.
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> m_Undecoded;
};

// Whether a name can be looked up in the resource folder.
bool IsResourceName(std::string_view name);

} // namespace engine
