#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The text clipboard. In-process unless a backend is installed (the window installs the
// desktop's), so headless runs and tests copy and paste among their own fields.
class Clipboard {
public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<void(const std::string&)>;

    static std::string GetText();
    static void SetText(std::string_view utf8);
    // Empty functions bring back the in-process clipboard.
    static void SetBackend(Getter getter, Setter setter);
};

} // namespace engine
