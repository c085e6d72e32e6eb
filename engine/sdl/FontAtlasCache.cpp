/*
 * Saves a built ImGui atlas to one file and restores it without rasterising. The file is a 28-byte
 * header followed by a body: key length, key, metrics, glyph count, glyphs, width, height and
 * pixels. Store writes that sequence and Parse reads it back in the same order, so the two must
 * change together, along with kLayoutVersion. Load touches the atlas only once Parse has accepted
 * the whole file; otherwise it returns null and the caller builds the atlas itself.
 */
#include "engine/sdl/FontAtlasCache.h"

#include "base/Log.h"
#include "engine/prefs/AtomicFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace {

constexpr char kMagic[8] = {'S', 'B', 'A', 'T', 'L', 'A', 'S', '\n'};
// Raised whenever this layout, or the way ImGuiLayer builds its atlas, changes.
constexpr uint32_t kLayoutVersion = 1;
// Bounds both sides read from a file, so that width times height stays at or below 268435456
// bytes.
constexpr int32_t kLargestSide = 16384;

// The header before the body: the magic, the layout's version, the body's length and checksum.
constexpr size_t kHeaderBytes = sizeof kMagic + sizeof(uint32_t) + 2 * sizeof(uint64_t);

// Writes the value as it lies in memory, so byte order, type sizes and struct layout are those of
// the running program.
template <typename T> void Append(std::string& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads values off the front of the bytes; every read fails once the bytes run out.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_Bytes(bytes) {}

    // Copies with memcpy because values follow each other unpadded and may be unaligned. On
    // failure the value keeps what it held.
    template <typename T> bool Read(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::optional<std::string_view> bytes = Take(sizeof value);
        if (bytes)
            std::memcpy(&value, bytes->data(), sizeof value);
        return bytes.has_value();
    }
    // The 64-bit count is compared before use, so an absurd length from a file is refused rather
    // than wrapped. A refused take consumes nothing and a smaller one could still succeed after
    // it, so callers stop at the first failure.
    std::optional<std::string_view> Take(uint64_t count) {
        if (count > m_Bytes.size())
            return std::nullopt;
        std::string_view taken = m_Bytes.substr(0, count);
        m_Bytes.remove_prefix(count);
        return taken;
    }
    bool AtEnd() const { return m_Bytes.empty(); }

private:
    std::string_view m_Bytes;
};

// Word by word, quick over the megabytes of pixels; every step can be undone, so any one changed
// word changes the result.
uint64_t Checksum(std::string_view bytes) {
    constexpr uint64_t kPrime = 0x100000001B3u;
    uint64_t sum = 0xCBF29CE484222325u;
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= bytes.size(); at += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        sum = std::rotl((sum ^ word) * kPrime, 29);
    }
    // The bytes left after the last full word go in one at a time: 19 bytes make two words and
    // three single steps.
    for (; at < bytes.size(); ++at)
        sum = std::rotl((sum ^ static_cast<unsigned char>(bytes[at])) * kPrime, 29);
    return sum;
}

// The atlas and font values beside the glyphs and the pixels.
struct Metrics {
    // Each field needs the size of the ImFont or ImFontAtlas member it mirrors, because
    // AppendMetrics writes those members with their own types.
    float fontSize = 0;
    float ascent = 0;
    float descent = 0;
    int metricsTotalSurface = 0;
    ImWchar fallbackChar = 0;
    ImWchar ellipsisChar = 0;
    ImWchar dotChar = 0;
    ImVec2 uvScale;
    ImVec2 uvWhitePixel;
    ImVec4 uvLines[IM_DRAWLIST_TEX_LINES_WIDTH_MAX + 1];
};

struct StoredAtlas {
    Metrics metrics;
    // Glyphs and pixels are views into the bytes given to Parse, not copies, so those bytes must
    // outlive this struct.
    std::string_view glyphs;
    int32_t width = 0;
    int32_t height = 0;
    std::string_view pixels;
};

bool ReadMetrics(Reader& reader, Metrics& metrics) {
    bool read = reader.Read(metrics.fontSize) && reader.Read(metrics.ascent) &&
                reader.Read(metrics.descent) && reader.Read(metrics.metricsTotalSurface) &&
                reader.Read(metrics.fallbackChar) && reader.Read(metrics.ellipsisChar) &&
                reader.Read(metrics.dotChar) && reader.Read(metrics.uvScale) &&
                reader.Read(metrics.uvWhitePixel);
    for (ImVec4& line : metrics.uvLines)
        read = read && reader.Read(line);
    return read;
}

// Must write the same values in the same order as ReadMetrics reads them; nothing in the file
// marks where one field ends.
void AppendMetrics(std::string& out, const ImFontAtlas& atlas, const ImFont& font) {
    Append(out, font.FontSize);
    Append(out, font.Ascent);
    Append(out, font.Descent);
    Append(out, font.MetricsTotalSurface);
    Append(out, font.FallbackChar);
    Append(out, font.EllipsisChar);
    Append(out, font.DotChar);
    Append(out, atlas.TexUvScale);
    Append(out, atlas.TexUvWhitePixel);
    for (const ImVec4& line : atlas.TexUvLines)
        Append(out, line);
}

// ImGui sizes its lookup table by the highest codepoint, so one stray value would make it ask for
// a huge table. The length must be a multiple of the glyph size, which the Take in Parse ensures.
bool GlyphsFitTheLookup(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size(); at += sizeof(ImFontGlyph)) {
        ImFontGlyph glyph;
        std::memcpy(&glyph, bytes.data() + at, sizeof glyph);
        if (glyph.Codepoint > IM_UNICODE_CODEPOINT_MAX)
            return false;
    }
    return true;
}

// Empty when the file holds an atlas of the key, else why it cannot be used.
std::string_view Parse(std::string_view file, std::string_view key, StoredAtlas& stored) {
    Reader header(file);
    char magic[sizeof kMagic];
    uint32_t version = 0;
    uint64_t bodyBytes = 0;
    uint64_t checksum = 0;
    if (!header.Read(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !header.Read(version))
        return "is damaged";
    // Checked before the rest of the header is read, since another version may arrange what
    // follows differently.
    if (version != kLayoutVersion)
        return "is of another layout";
    // The body must reach exactly to the end of the file, so both a file cut short and one with
    // bytes added are refused.
    std::optional<std::string_view> body;
    if (!header.Read(bodyBytes) || !header.Read(checksum) || !(body = header.Take(bodyBytes)) ||
        !header.AtEnd() || Checksum(*body) != checksum)
        return "is damaged";
    Reader reader(*body);
    uint32_t keyBytes = 0;
    std::optional<std::string_view> storedKey;
    if (!reader.Read(keyBytes) || !(storedKey = reader.Take(keyBytes)))
        return "is damaged";
    if (*storedKey != key)
        return "was built from another font or other characters";
    // The count stays below 0xFFFF because ImGui's lookup holds 16-bit glyph indices and uses that
    // value for "no glyph". The products are taken in 64 bits, and the sides are checked before
    // they are multiplied.
    uint32_t glyphCount = 0;
    std::optional<std::string_view> glyphs;
    std::optional<std::string_view> pixels;
    if (!ReadMetrics(reader, stored.metrics) || !reader.Read(glyphCount) || glyphCount == 0 ||
        glyphCount >= 0xFFFF || !(glyphs = reader.Take(uint64_t{glyphCount} * sizeof(ImFontGlyph))) ||
        !GlyphsFitTheLookup(*glyphs) || !reader.Read(stored.width) || !reader.Read(stored.height) ||
        stored.width <= 0 || stored.height <= 0 || stored.width > kLargestSide ||
        stored.height > kLargestSide ||
        !(pixels = reader.Take(uint64_t(stored.width) * uint64_t(stored.height))) || !reader.AtEnd())
        return "is damaged";
    // Set last, but metrics and sizes may already be filled when Parse fails, so the caller may
    // use the result only if the returned text is empty.
    stored.glyphs = *glyphs;
    stored.pixels = *pixels;
    return {};
}

} // namespace

std::string FontAtlasCache::KeyOf(const std::filesystem::path& fontFile, float pixelSize,
                                  const ImWchar* ranges) {
    // With an error code these calls do not throw: a file that cannot be examined puts their
    // failure values into the key instead.
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(fontFile, error);
    const auto changed = std::filesystem::last_write_time(fontFile, error).time_since_epoch().count();
    std::string key = std::string(ImGui::GetVersion()) + '\n' + fontFile.string() + '\n';
    Append(key, size);
    Append(key, changed);
    Append(key, pixelSize);
    // Stops at the first zero, and null adds nothing. The ranges 0x20, 0xFF, 0 add two 16-bit
    // values, four bytes.
    for (const ImWchar* at = ranges; at && *at; ++at)
        Append(key, *at);
    return key;
}

FontAtlasCache::FontAtlasCache(std::filesystem::path file, std::string key)
    : m_File(std::move(file)), m_Key(std::move(key)) {}

ImFont* FontAtlasCache::Load(ImFontAtlas& atlas) const {
    const std::optional<std::string> bytes = AtomicFile::Read(m_File);
    if (!bytes) {
        Log::Info("font: no atlas kept in " + m_File.string() + " yet; building it");
        return nullptr;
    }
    StoredAtlas stored;
    const std::string_view fault = Parse(*bytes, m_Key, stored);
    if (!fault.empty()) {
        Log::Info("font: the atlas kept in " + m_File.string() + " " + std::string(fault) +
                  "; building it again");
        return nullptr;
    }
    const Metrics& metrics = stored.metrics;
    // The atlas takes ownership and frees its fonts and pixels through ImGui's allocator, hence
    // IM_NEW here and IM_ALLOC below.
    ImFont* font = IM_NEW(ImFont);
    atlas.Fonts.push_back(font);
    font->ContainerAtlas = &atlas;
    font->FontSize = metrics.fontSize;
    font->Ascent = metrics.ascent;
    font->Descent = metrics.descent;
    font->MetricsTotalSurface = metrics.metricsTotalSurface;
    font->FallbackChar = metrics.fallbackChar;
    font->EllipsisChar = metrics.ellipsisChar;
    font->DotChar = metrics.dotChar;
    font->Glyphs.resize(static_cast<int>(stored.glyphs.size() / sizeof(ImFontGlyph)));
    std::memcpy(font->Glyphs.Data, stored.glyphs.data(), stored.glyphs.size());
    // Rebuilds the index and advance tables, which the file does not hold. It needs the glyphs and
    // FallbackChar already in place, as it looks up the fallback glyph from them.
    font->BuildLookupTable();
    atlas.TexWidth = stored.width;
    atlas.TexHeight = stored.height;
    atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(stored.pixels.size()));
    std::memcpy(atlas.TexPixelsAlpha8, stored.pixels.data(), stored.pixels.size());
    atlas.TexUvScale = metrics.uvScale;
    atlas.TexUvWhitePixel = metrics.uvWhitePixel;
    std::copy(std::begin(metrics.uvLines), std::end(metrics.uvLines), atlas.TexUvLines);
    // Marks the atlas as built. With the pixels present too, GetTexDataAsAlpha8 hands them out
    // without rasterising.
    atlas.TexReady = true;
    Log::Info("font: atlas read from " + m_File.string());
    return font;
}

bool FontAtlasCache::Store(const ImFontAtlas& atlas) const {
    // The pixels must still be there, so Store has to run before FontAtlasTexture::Upload, which
    // drops them.
    if (atlas.Fonts.empty() || !atlas.TexPixelsAlpha8)
        return false;
    const ImFont& font = *atlas.Fonts[0];
    std::string bytes(kMagic, sizeof kMagic);
    Append(bytes, kLayoutVersion);
    // Leaves 16 zero bytes for the body's length and checksum, which are known only once the body
    // is complete.
    bytes.resize(kHeaderBytes);
    Append(bytes, static_cast<uint32_t>(m_Key.size()));
    bytes += m_Key;
    AppendMetrics(bytes, atlas, font);
    Append(bytes, static_cast<uint32_t>(font.Glyphs.Size));
    bytes.append(reinterpret_cast<const char*>(font.Glyphs.Data), font.Glyphs.size_in_bytes());
    Append(bytes, static_cast<int32_t>(atlas.TexWidth));
    Append(bytes, static_cast<int32_t>(atlas.TexHeight));
    bytes.append(reinterpret_cast<const char*>(atlas.TexPixelsAlpha8),
                 static_cast<size_t>(atlas.TexWidth) * static_cast<size_t>(atlas.TexHeight));
    const std::string_view body = std::string_view(bytes).substr(kHeaderBytes);
    const uint64_t sizes[] = {body.size(), Checksum(body)};
    // Fills the gap at offset 12, after 8 bytes of magic and 4 of version. The size does not
    // change, so the body view stays valid.
    std::memcpy(bytes.data() + sizeof kMagic + sizeof kLayoutVersion, sizes, sizeof sizes);
    if (!AtomicFile::Write(m_File, bytes, 0600)) {
        Log::Error("font: cannot keep the atlas in " + m_File.string());
        return false;
    }
    return true;
}

} // namespace engine
