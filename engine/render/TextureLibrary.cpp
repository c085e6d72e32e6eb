/*
 * Finds textures by name and remembers the outcome. A name stands in at most one of three places:
 * ready textures, names known to be missing, or sprite bytes waiting to be decoded. Load looks
 * through them in turn and goes to the resource folder only for a name in none. Adding a picture
 * or a sprite file takes the name out of the other two, so a fresh entry replaces an old failure.
 * Bad input ends in a null pointer or false rather than an exception from the JSON code.
 */
#include "engine/render/TextureLibrary.h"

#include "base/Log.h"
#include "engine/math/Color.h"
#include "engine/prefab/AssetPackage.h"
#include "engine/prefab/JsonMath.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// Tried in this order, so with both hero.png and hero.jpg present the first is used.
constexpr const char* kPictureExtensions[] = {".png", ".jpg", ".jpeg", ".bmp", ".tga"};
constexpr int kDefaultSpriteSide = 64;

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    // The size is checked before the buffer is allocated. A file of exactly the limit is still
    // accepted.
    if (error || size > kMaxFileBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    // Also fails when the file could not be opened or has shrunk since its size was taken. An
    // empty file yields an empty buffer, which the header check then refuses.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

std::uint8_t Channel(float value) {
    // Adding a half rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps
    // the cast within a byte.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::shared_ptr<Texture> MakePanel(const std::string& name, Color fill, int border, int width, int height) {
    Color frame{fill.r * 0.7f, fill.g * 0.7f, fill.b * 0.7f, fill.a};
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The smallest distance to any of the four sides decides. With width 8 and border 2,
            // columns 0, 1, 6 and 7 are frame; a border of 0 leaves none.
            bool edge = std::min({x, y, width - 1 - x, height - 1 - y}) < border;
            Color c = edge ? frame : fill;
            std::uint8_t* p =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = Channel(c.r);
            p[1] = Channel(c.g);
            p[2] = Channel(c.b);
            p[3] = Channel(c.a);
        }
    }
    return Texture::FromPixels(name, width, height, std::move(rgba));
}

std::shared_ptr<Texture> ReadRenderTexture(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and is refused below.
    nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    Vec2 size{512, 512};
    if (!json.is_object())
        return nullptr;
    try {
        ReadSetting(json, "size", size);
    } catch (const std::exception&) {
        return nullptr;
    }
    // Checked while still floating point, so the casts to int stay in range. They drop fractions:
    // 512.9 becomes 512.
    if (size.x < 1 || size.y < 1 || size.x > Texture::MaxSide || size.y > Texture::MaxSide)
        return nullptr;
    return Texture::RenderTarget(name, static_cast<int>(size.x), static_cast<int>(size.y));
}

} // namespace

bool IsResourceName(std::string_view name) {
    // The emptiness test is needed because all_of is true for an empty range. The unsigned char
    // parameter matters too, since isalnum is undefined for negative values.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

TextureLibrary& TextureLibrary::Instance() {
    static TextureLibrary library;
    return library;
}

void TextureLibrary::SetResourceFolder(std::filesystem::path folder) {
    m_Folder = std::move(folder);
    // A name missing from the old folder may exist in the new one. Textures already loaded and
    // sprites waiting to be decoded are kept.
    m_Missing.clear();
}

std::shared_ptr<const Texture> TextureLibrary::Load(const std::string& name) {
    if (auto found = m_Textures.find(name); found != m_Textures.end())
        return found->second;
    if (m_Missing.contains(name))
        return nullptr;
    // A waiting sprite takes precedence over a file of the same name in the folder.
    if (m_Undecoded.contains(name))
        return DecodeSprite(name);
    std::shared_ptr<Texture> texture = ReadFromFolder(name);
    if (!texture) {
        m_Missing.insert(name);
        return nullptr;
    }
    m_Textures[name] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureLibrary::ReadFromFolder(const std::string& name) const {
    if (m_Folder.empty() || !IsResourceName(name))
        return nullptr;
    for (const char* extension : kPictureExtensions) {
        std::filesystem::path path = m_Folder / (name + extension);
        if (!std::filesystem::is_regular_file(path))
            continue;
        std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path);
        if (!bytes) {
            Log::Error("picture cannot be read: " + path.string());
            return nullptr;
        }
        // The first file found settles the matter: if it does not decode, neither the other
        // extensions nor a render texture are tried.
        return Texture::Decode(name, *bytes);
    }
    std::filesystem::path declared = m_Folder / (name + ".rendertexture");
    if (!std::filesystem::is_regular_file(declared))
        return nullptr;
    std::optional<std::vector<std::uint8_t>> bytes = ReadFile(declared);
    std::shared_ptr<Texture> target = bytes ? ReadRenderTexture(name, *bytes) : nullptr;
    if (!target)
        Log::Error("render texture cannot be read: " + declared.string());
    return target;
}

void TextureLibrary::Add(std::shared_ptr<Texture> texture) {
    // LinkRenderTarget can pass null here when asked for a size of zero or less; whatever the name
    // held then stays.
    if (!texture)
        return;
    m_Missing.erase(texture->Name());
    m_Undecoded.erase(texture->Name());
    m_Textures[texture->Name()] = std::move(texture);
}

std::optional<std::vector<std::uint8_t>> TextureLibrary::SpriteFile(const std::string& name,
                                                                    const std::string& file) const {
    std::filesystem::path path(file);
    // Only a bare file name gets through, and its stem must be a resource name: "hero.png" passes,
    // while "art/hero.png" and "hero.old.png" do not.
    if (m_Folder.empty() || path.filename() != path || !IsResourceName(path.stem().string()))
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = ReadFile(m_Folder / path);
    if (!bytes || !Texture::HasPictureHeader(name, *bytes))
        return std::nullopt;
    return bytes;
}

std::shared_ptr<const Texture> TextureLibrary::DecodeSprite(const std::string& name) {
    // The name must be in m_Undecoded, as Load has checked, because mapped() needs a non-empty
    // handle. Extracting takes the entry out whether or not decoding succeeds, and the file's
    // bytes are freed on return.
    auto waiting = m_Undecoded.extract(name);
    std::shared_ptr<Texture> texture = Texture::Decode(name, waiting.mapped());
    if (!texture) {
        Log::Error("sprite is not a picture: " + name);
        // Stops later Loads from searching the folder for this name until it is added again or the
        // folder is set.
        m_Missing.insert(name);
        return nullptr;
    }
    m_Textures[name] = texture;
    return texture;
}

bool TextureLibrary::AddSprite(const std::string& name, const std::string& description) {
    nlohmann::json json = nlohmann::json::parse(description, nullptr, false);
    std::shared_ptr<Texture> texture;
    try {
        // "file" wins when both keys are present, and a file that fails does not fall back to
        // "color".
        if (json.is_object() && json.contains("file")) {
            if (std::optional<std::vector<std::uint8_t>> bytes =
                    SpriteFile(name, json["file"].get<std::string>())) {
                // Reached only once the new file has passed its header check, so a failed call
                // leaves the earlier picture in place. Callers still holding the old texture keep
                // it alive through their shared pointer.
                m_Textures.erase(name);
                m_Missing.erase(name);
                m_Undecoded[name] = std::move(*bytes);
                return true;
            }
        } else if (json.is_object() && json.contains("color")) {
            Vec2 size{kDefaultSpriteSide, kDefaultSpriteSide};
            ReadSetting(json, "size", size);
            // Outside this range texture stays null and the entry is refused below.
            if (size.x >= 1 && size.y >= 1 && size.x <= Texture::MaxSide && size.y <= Texture::MaxSide)
                texture = MakePanel(name, json["color"].get<Color>(), json.value("border", 0),
                                    static_cast<int>(size.x), static_cast<int>(size.y));
        }
    } catch (const std::exception&) {
        // Wrongly typed values, such as a number for "file", arrive here and are refused like any
        // other bad entry.
        texture = nullptr;
    }
    if (!texture) {
        Log::Error("sprite is not a picture: " + name);
        return false;
    }
    Add(std::move(texture));
    return true;
}

int TextureLibrary::AddSprites(const AssetPackage& package) {
    int added = 0;
    // An entry that cannot be read or turned into a sprite is skipped without stopping the rest. A
    // file sprite counts once its header passes, so a counted one can still fail to decode later.
    for (const std::string& name : package.AssetNames())
        if (std::optional<std::string> text = package.ReadText(name); text && AddSprite(name, *text))
            ++added;
    return added;
}

void TextureLibrary::LinkRenderTarget(const std::string& name, int width, int height) {
    auto found = m_Textures.find(name);
    if (found != m_Textures.end() && found->second->IsRenderTarget()) {
        // Resized in place, so those already holding the target see the new size. An ordinary
        // picture of that name is replaced below instead.
        found->second->Resize(width, height);
        return;
    }
    Add(Texture::RenderTarget(name, width, height));
}

// Textures still held elsewhere live on through their shared pointers.
void TextureLibrary::Clear() {
    m_Folder.clear();
    m_Textures.clear();
    m_Missing.clear();
    m_Undecoded.clear();
}

} // namespace engine
