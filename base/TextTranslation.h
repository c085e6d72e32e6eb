#pragma once

#include <functional>
#include <string>
#include <string_view>

// Turns a fixed text written in a prefab or by the code (the source language) into the player's
// language. Text and InputField placeholders and 3D labels pass their prefab texts through it
// when loaded; notices pass theirs when shown, and formatted texts their pattern (Common::Format). Without a
// translator a text stays as written.
class TextTranslation {
public:
    using Translator = std::function<std::string(std::string_view)>;

    static std::string Translate(std::string_view text);
    // An empty translator brings back the identity.
    static void SetTranslator(Translator translator);
};
