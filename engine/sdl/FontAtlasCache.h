#pragma once

#include <filesystem>
#include <imgui/imgui.h>
#include <string>

namespace engine {

// A built font atlas kept in a file, so that a launch with the same font, size and characters skips
// rasterising them: the atlas's pixels, its texture coordinates and its one font's glyphs, behind
// what they were built from (the key) and a checksum. A file that is missing, built from something
// else, cut short or damaged is not used; the atlas is then built and stored again.
class FontAtlasCache {
public:
    // What an atlas is built from: the font file as it stands (path, size and change time, so that an
    // updated font is rasterised again), the pixel size, the characters (zero-terminated pairs) and
    // the rasteriser's version.
    static std::string KeyOf(const std::filesystem::path& fontFile, float pixelSize, const ImWchar* ranges);

    FontAtlasCache(std::filesystem::path file, std::string key);

    // Fills the atlas, which holds no font yet, with the stored one: its font, or null (and a log line
    // saying why) when the file holds no usable atlas of this key; the atlas is untouched then.
    ImFont* Load(ImFontAtlas& atlas) const;
    // Keeps the built atlas's pixels and its first font, replacing the file whole. False (and a log
    // line) when it cannot be written, e.g. in a read-only folder; the game goes on without it.
    bool Store(const ImFontAtlas& atlas) const;

private:
    std::filesystem::path m_File;
    std::string m_Key;
};

} // namespace engine
