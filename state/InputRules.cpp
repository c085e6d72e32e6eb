/*
 * Decides whether a typed account name or role name is acceptable. Account names need one pass
 * over ASCII bytes. Role names go through strict decoding, NFC normalisation and a second decoding
 * before any limit is applied, so the limits hold for the text that is returned. Callers should
 * keep that returned text rather than their input, since the two can differ in bytes.
 */
#include "state/InputRules.h"

#include "base/Utf8.h"
#include "state/NameRules.h"
#include "state/TextWidth.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace {

// The ranges are spelled out because std::isalnum depends on the locale and is undefined for
// negative char values.
bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Code points that draw nothing, steer the text's direction, or have no agreed glyph.
bool HidesOrDeceives(char32_t c) {
    const auto code = static_cast<UChar32>(c);
    switch (u_charType(code)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
        return true;
    default:
        // The general category is not enough here: U+3164, the Hangul filler, is classed as a
        // letter yet is default-ignorable, so only this property catches it.
        return u_hasBinaryProperty(code, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
               u_hasBinaryProperty(code, UCHAR_NONCHARACTER_CODE_POINT);
    }
}

bool IsMark(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0;
}

bool IsSpace(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

// ICU owns the normaliser instance, so it is not deleted here. Either ICU failure gives an empty
// optional, which rejects the name.
std::optional<std::string> ToNfc(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return std::nullopt;
    icu::UnicodeString normalized = nfc->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))),
        status);
    if (U_FAILURE(status))
        return std::nullopt;
    std::string out;
    normalized.toUTF8String(out);
    return out;
}

} // namespace

bool InputRules::IsValidAccountName(std::string_view text) {
    if (text.empty() || text.size() > static_cast<size_t>(NameRules::kMaxAccountLength))
        return false;
    return std::all_of(text.begin(), text.end(), IsAsciiLetterOrDigit);
}

std::optional<std::string> InputRules::NormalizedRoleName(std::string_view text) {
    // Strict decoding first: ill-formed bytes must not reach the normaliser, which would replace them.
    if (!Utf8::DecodeStrict(text))
        return std::nullopt;
    std::optional<std::string> normalized = ToNfc(text);
    if (!normalized)
        return std::nullopt;
    // Characters are counted after normalisation because it can change their number: "e" followed
    // by U+0301 is two code points before and one after.
    const std::optional<std::u32string> name = Utf8::DecodeStrict(*normalized);
    if (!name || name->empty() || name->size() > static_cast<size_t>(NameRules::kMaxRoleNameCharacters))
        return std::nullopt;
    // The empty name was rejected above, which front and back rely on.
    if (std::any_of(name->begin(), name->end(), HidesOrDeceives) || IsSpace(name->front()) ||
        IsSpace(name->back()) || std::all_of(name->begin(), name->end(), IsMark))
        return std::nullopt;
    // Width is a limit of its own beside the character count, so a name short enough in characters
    // can still be too wide.
    if (TextWidth::Of(*name) > NameRules::kMaxSentRoleNameWidth)
        return std::nullopt;
    return normalized;
}
