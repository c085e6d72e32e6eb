#pragma once

#include "tools/gen_models/CreatureLook.h"
#include "tools/gen_models/Picture.h"
#include "tools/gen_models/Pictures.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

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

    // What one species came to: its prefab text, its icon and its contact-sheet pose, or why not.
    struct Built {
        std::string error;
        std::string prefab;
        Picture icon;
        Picture pose;
    };

    explicit ContentGenerator(GeneratorPaths paths) : m_Paths(std::move(paths)) {}
    bool Run(std::string& error);

private:
    bool AddPicture(const std::string& package, const std::string& name, const Picture& picture,
                    std::string& error);
    bool WriteModels(const std::vector<CreatureLook>& species, const std::vector<Built>& built,
                     std::string& error);
    std::vector<ItemLook> ItemLooks(const std::vector<CreatureLook>& species,
                                    const std::vector<Built>& built) const;
    std::vector<std::string> GradePictures() const;
    bool WritePackages(std::string& error);
    bool WriteSheets(const std::vector<Built>& built, const std::vector<NamedPicture>& sprites,
                     std::string& error) const;

    GeneratorPaths m_Paths;
    // Per sprite package, the drawn entries (name, {"file": ...}) in the order drawn.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_Packages;
};
