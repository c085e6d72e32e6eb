/*
 * Checks that a built font atlas can be written to a file and read back identical, and that a file
 * which no longer fits is refused. Build makes an atlas the slow way, Cache ties the file to a key
 * made from the font file, pixel size and ranges, and ExpectSame compares the two atlases field by
 * field. Load returns null and leaves the atlas empty when it cannot use the file, after which the
 * caller builds and stores again. The damage tests run that whole cycle: store, spoil, refuse,
 * rebuild, read back.
 */
#include "engine/sdl/FontAtlasCache.h"

#include "base/Log.h"
#include "engine/prefs/TemporaryFolder.h"
#include "engine/sdl/AstralGlyphs.h"
#include "engine/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

using namespace engine;

namespace {

constexpr float kPixelSize = 24;
// Printable ASCII and a few ideographs: every kind of glyph the game's atlas holds, quick to build.
constexpr ImWchar kRanges[] = {0x0020, 0x007E, 0x4E00, 0x4E20, 0x6211, 0x6211, 0x3002, 0x3002, 0};
// UTF-8 escapes: three-byte characters and one of four bytes, which lies beyond U+FFFF and so
// outside kRanges. Measuring it takes the fallback glyph into account too.
const char* const kSample = "Login \xE6\x88\x91\xE4\xB8\x80\xE3\x80\x82 \xF0\x9F\x98\x80";

// Binary mode keeps every byte as it is; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Truncating matters when the damaged bytes are shorter than the file. The temporary stream closes
// at the end of the statement, so the data is written by the time this returns.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The sizes are compared first, so memcmp never reads past the shorter vector.
template <typename T> bool SameBytes(const ImVector<T>& a, const ImVector<T>& b) {
    return a.Size == b.Size && std::memcmp(a.Data, b.Data, a.size_in_bytes()) == 0;
}

class FontAtlasCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_FontFile = FontLocator::Find();
        ASSERT_FALSE(m_FontFile.empty()) << "the tests need the CJK font (fonts-wqy-microhei)";
        // The "cache" folder does not exist yet, so Store has to make it.
        m_File = m_Folder.Path() / "cache" / "font-atlas.bin";
    }

    // As the window's layer builds it: the font with its ranges and the astral set's fallback box.
    void Build(ImFontAtlas& atlas, const std::filesystem::path& fontFile) {
        // The order is fixed: Reserve claims room before atlas.Build lays out the texture, and
        // Paint comes after it, when there are pixels to draw into.
        ASSERT_TRUE(m_Astral.Open(fontFile, kPixelSize));
        ImFontConfig config;
        // One sample per pixel in both directions keeps the texture small and the build quick.
        config.OversampleH = 1;
        config.OversampleV = 1;
        ImFont* font = atlas.AddFontFromFileTTF(fontFile.c_str(), kPixelSize, &config, kRanges);
        ASSERT_NE(font, nullptr);
        m_Astral.Reserve(atlas, *font);
        ASSERT_TRUE(atlas.Build());
        m_Astral.Paint(atlas, *font);
    }

    // Computes the key anew on each call, so a font file changed between two calls gives another
    // key, as it would at the next launch.
    FontAtlasCache Cache(const std::filesystem::path& fontFile, float pixelSize = kPixelSize) const {
        return FontAtlasCache(m_File, FontAtlasCache::KeyOf(fontFile, pixelSize, kRanges));
    }

    // Builds and keeps the atlas, then checks that a launch after it reads the same atlas back.
    void BuildStoreAndReadBack(const std::filesystem::path& fontFile) {
        ImFontAtlas built;
        Build(built, fontFile);
        ASSERT_TRUE(Cache(fontFile).Store(built));
        ImFontAtlas loaded;
        ASSERT_NE(Cache(fontFile).Load(loaded), nullptr);
        ExpectSame(built, loaded);
    }

    static void ExpectSame(const ImFontAtlas& built, const ImFontAtlas& loaded) {
        // Fatal, because the lines below index Fonts[0].
        ASSERT_EQ(loaded.Fonts.Size, 1);
        EXPECT_TRUE(loaded.IsBuilt());
        const ImFont& a = *built.Fonts[0];
        const ImFont& b = *loaded.Fonts[0];
        // A pointer cannot be taken over from the file; it has to be set to the atlas that was
        // loaded into.
        EXPECT_EQ(b.ContainerAtlas, &loaded);
        EXPECT_EQ(a.FontSize, b.FontSize);
        EXPECT_EQ(a.Ascent, b.Ascent);
        EXPECT_EQ(a.Descent, b.Descent);
        EXPECT_TRUE(SameBytes(a.Glyphs, b.Glyphs))
            << a.Glyphs.Size << " glyphs built, " << b.Glyphs.Size << " read";
        EXPECT_TRUE(SameBytes(a.IndexAdvanceX, b.IndexAdvanceX));
        EXPECT_TRUE(SameBytes(a.IndexLookup, b.IndexLookup));
        EXPECT_EQ(b.FallbackChar, AstralGlyphs::kBox);
        // FallbackGlyph points into each font's own glyph list, so the addresses differ and the
        // characters are compared instead.
        EXPECT_EQ(a.FallbackGlyph->Codepoint, b.FallbackGlyph->Codepoint);
        EXPECT_EQ(a.FallbackAdvanceX, b.FallbackAdvanceX);
        EXPECT_EQ(a.EllipsisChar, b.EllipsisChar);
        EXPECT_EQ(a.DotChar, b.DotChar);
        // Size 40 differs from the 24 the font was built at, so scaling takes part. The width
        // limit of 1e6 is never reached, and 0 turns wrapping off.
        EXPECT_EQ(a.CalcTextSizeA(40, 1e6f, 0, kSample).x, b.CalcTextSizeA(40, 1e6f, 0, kSample).x);
        // Both dimensions must match before the memcmp below, which reads width x height bytes,
        // one per pixel, from either texture.
        ASSERT_EQ(built.TexWidth, loaded.TexWidth);
        ASSERT_EQ(built.TexHeight, loaded.TexHeight);
        EXPECT_EQ(std::memcmp(built.TexPixelsAlpha8, loaded.TexPixelsAlpha8,
                              static_cast<size_t>(built.TexWidth) * built.TexHeight),
                  0);
        EXPECT_EQ(built.TexUvScale.x, loaded.TexUvScale.x);
        EXPECT_EQ(built.TexUvWhitePixel.y, loaded.TexUvWhitePixel.y);
        EXPECT_EQ(std::memcmp(built.TexUvLines, loaded.TexUvLines, sizeof built.TexUvLines), 0);
    }

    test::TemporaryFolder m_Folder;
    std::filesystem::path m_FontFile;
    std::filesystem::path m_File;
    AstralGlyphs m_Astral;
};

TEST_F(FontAtlasCacheTest, AFirstLaunchKeepsTheAtlasAndTheNextReadsTheSameGlyphsAndPixels) {
    CapturedLog log;
    ImFontAtlas none;
    // The first launch finds no file; that is normal, so it is logged as Info and the atlas stays
    // untouched.
    EXPECT_EQ(Cache(m_FontFile).Load(none), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no atlas kept in " + m_File.string()));
    EXPECT_TRUE(none.Fonts.empty());

    BuildStoreAndReadBack(m_FontFile);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "font: atlas read from " + m_File.string()));
    // Written beside the file and renamed: nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_File.parent_path()), {}), 1);
}

TEST_F(FontAtlasCacheTest, ADamagedOrStaleAtlasIsNotUsedAndIsBuiltAgain) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        float pixelSize;
        const char* reason;
    };
    // The first five rows keep the right key and spoil the bytes: the flipped last byte leaves the
    // length right, and the added one leaves the old contents right, yet both must be noticed.
    // Changing byte 8 is reported as another layout and not as damage, so that check has to come
    // first. The last row leaves the file alone and asks for 25 pixels instead of 24.
    const Case cases[] = {
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }, kPixelSize, "is damaged"},
        {"empty", [](std::string& bytes) { bytes.clear(); }, kPixelSize, "is damaged"},
        {"a pixel changed", [](std::string& bytes) { bytes.back() ^= 0x10; }, kPixelSize, "is damaged"},
        {"a byte added", [](std::string& bytes) { bytes += '\0'; }, kPixelSize, "is damaged"},
        {"not an atlas", [](std::string& bytes) { bytes.replace(0, 4, "JUNK"); }, kPixelSize, "is damaged"},
        {"an older layout", [](std::string& bytes) { bytes[8] ^= 0x7F; }, kPixelSize, "is of another layout"},
        {"another pixel size", [](std::string&) {}, kPixelSize + 1,
         "was built from another font or other characters"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ImFontAtlas built;
        Build(built, m_FontFile);
        ASSERT_TRUE(Cache(m_FontFile).Store(built));
        std::string bytes = ReadFile(m_File);
        test.damage(bytes);
        WriteFile(m_File, bytes);

        // Starts after Store, so the message found below comes from this Load.
        CapturedLog log;
        ImFontAtlas refused;
        EXPECT_EQ(Cache(m_FontFile, test.pixelSize).Load(refused), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Info, std::string(test.reason) + "; building it again"))
            << (log.Lines().empty() ? "no log line" : log.Lines().back().text);
        // Nothing half read may remain, or the rebuild would add to it.
        EXPECT_TRUE(refused.Fonts.empty());
        EXPECT_EQ(refused.TexPixelsAlpha8, nullptr);
        // The launch builds it again and keeps it; the one after reads it.
        BuildStoreAndReadBack(m_FontFile);
    }
}

TEST_F(FontAtlasCacheTest, AnUpdatedFontFileMakesTheKeptAtlasStale) {
    // Works on a copy, so the system's font file keeps its time stamp.
    const std::filesystem::path font = m_Folder.Path() / ("copy" + m_FontFile.extension().string());
    std::filesystem::copy_file(m_FontFile, font);
    BuildStoreAndReadBack(font);

    // Only the time moves while the contents stay the same, so the modification time must be part
    // of the key. Five seconds are enough for file systems with coarse time stamps.
    std::filesystem::last_write_time(font, std::filesystem::last_write_time(font) + std::chrono::seconds(5));
    CapturedLog log;
    ImFontAtlas refused;
    EXPECT_EQ(Cache(font).Load(refused), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "was built from another font or other characters"));
    BuildStoreAndReadBack(font);
}

TEST_F(FontAtlasCacheTest, AFolderThatCannotBeMadeOnlyCostsTheCache) {
    // A file where the cache's folder would go: nothing can be written under it, even by root.
    WriteFile(m_Folder.Path() / "cache", "not a folder");
    ImFontAtlas built;
    Build(built, m_FontFile);
    CapturedLog log;
    // Failing to store is reported as an error and a false result, but it must not harm the atlas,
    // which is still needed.
    EXPECT_FALSE(Cache(m_FontFile).Store(built));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "font: cannot keep the atlas in " + m_File.string()));
    ImFontAtlas none;
    EXPECT_EQ(Cache(m_FontFile).Load(none), nullptr);
    // The built atlas is still whole for the window to upload.
    EXPECT_TRUE(built.IsBuilt());
    EXPECT_NE(built.TexPixelsAlpha8, nullptr);
}

} // namespace
