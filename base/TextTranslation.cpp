/*
 * Holds the one translator that fixed texts pass through.
 */
#include "base/TextTranslation.h"

namespace {

TextTranslation::Translator& TheTranslator() {
    static TextTranslation::Translator translator;
    return translator;
}

} // namespace

std::string TextTranslation::Translate(std::string_view text) {
    // Calling an empty std::function would throw, so the text is copied unchanged.
    return TheTranslator() ? TheTranslator()(text) : std::string(text);
}

void TextTranslation::SetTranslator(Translator translator) {
    TheTranslator() = std::move(translator);
}
