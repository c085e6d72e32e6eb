#pragma once

#include <string>

// Where the generator reads and writes: the species descriptions, the table folder, the folder
// of hand-written sprite entries (data/prefabs/app/image), the packaged data folder it fills,
// and, when not empty, the folder that receives the two contact sheets.
struct GeneratorPaths {
    std::string species;
    std::string tables;
    std::string images;
    std::string out;
    std::string sheets;
};

// Builds every species' model package and icon, every item icon and the other sprites, and the
// sprite packages that hold them (with the hand-written entries of the same folders).
class ContentGenerator {
public:
    static constexpr int kIconSize = 128;
    // The sprite packages the generator writes; data/CMakeLists.txt leaves them to it.
    static constexpr const char* kPackages[] = {"pack_arena", "pack_item", "pack_monstericon"};

    explicit ContentGenerator(GeneratorPaths paths) : m_Paths(std::move(paths)) {}
    bool Run(std::string& error);

private:
    GeneratorPaths m_Paths;
};
