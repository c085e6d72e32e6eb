#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioBackend;
}

// What the program hands the root object: where the data and the preferences are, which server
// to talk to, what plays the sound and how the application ends.
struct StartupSettings {
    std::string dataDir = "data";
    std::string serverHost = "127.0.0.1";
    uint16_t serverPort = 11086;
    // Both empty: the preference store and its key in the user's folders.
    std::filesystem::path preferencesFile;
    std::filesystem::path protectionKeyFile;
    // None: the silent backend.
    std::function<std::unique_ptr<engine::AudioBackend>()> makeAudioBackend;
    std::function<void()> exitAction;
};
