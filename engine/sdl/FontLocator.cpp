/*
 * Asks fontconfig for the best match to a family name and accepts it only if the match's first
 * family name equals the request, ignoring case. Each call loads the configuration and fonts anew.
 */
#include "engine/sdl/FontLocator.h"

#include "base/Log.h"

#include <fontconfig/fontconfig.h>
#include <memory>

namespace engine {

namespace {

// Turns a C free function into a stateless unique_ptr deleter, so the early returns free what was
// made.
template <auto Free> struct FcDeleter {
    template <typename T> void operator()(T* object) const { Free(object); }
};

} // namespace

std::filesystem::path FontLocator::Find(const std::string& family) {
    std::unique_ptr<FcConfig, FcDeleter<FcConfigDestroy>> config(FcInitLoadConfigAndFonts());
    std::unique_ptr<FcPattern, FcDeleter<FcPatternDestroy>> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
    if (!config || !pattern) {
        Log::Error("font: fontconfig cannot start");
        return {};
    }
    // Both substitutions must come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, FcDeleter<FcPatternDestroy>> match(
        FcFontMatch(config.get(), pattern.get(), &result));
    FcChar8* matchedFamily = nullptr;
    FcChar8* file = nullptr;
    // fontconfig always offers some font; only the asked family will do.
    bool found = match && FcPatternGetString(match.get(), FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                 FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0 &&
                 FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch;
    if (!found) {
        Log::Error("font: no font of the family " + family);
        return {};
    }
    // The string belongs to the match, so it is copied into the path before the match is freed.
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

} // namespace engine
