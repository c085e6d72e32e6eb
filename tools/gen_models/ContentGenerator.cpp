#include "tools/gen_models/ContentGenerator.h"

#include "tools/gen_models/BodyPlan.h"
#include "tools/gen_models/ModelPrefab.h"
#include "tools/gen_models/ModelRaster.h"
#include "tools/gen_models/Pictures.h"
#include "tools/gen_models/SpeciesBook.h"

#include "config/AssetPackageWriter.h"
#include "config/FileBytes.h"
#include "engine/core/Node.h"
#include "engine/prefab/Prefab.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kSheetModelSize = 160;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

nlohmann::json Rows(const std::string& path, const char* list) {
    std::ifstream file(path);
    nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    return document.is_object() ? document.value(list, nlohmann::json::array()) : nlohmann::json::array();
}

struct Built {
    std::string error;
    std::string prefab;
    Picture icon;
    Picture pose;
};

// Model, icon and contact-sheet pose of one species; the icon is drawn from the instantiated
// prefab, the same tree the game loads.
Built BuildSpecies(const SpeciesLook& look, float sheetSpan) {
    Built built;
    const std::optional<ModelBody> body = BuildBody(look, built.error);
    if (!body)
        return built;
    const nlohmann::json prefab = ModelPrefab(look.model, *body, MotionOf(look));
    built.prefab = prefab.dump(1);
    std::unique_ptr<engine::Node> model = engine::Prefab::Instantiate(prefab);
    if (!model) {
        built.error = look.model + ": the generated prefab does not instantiate";
        return built;
    }
    built.icon = RenderModel(*model, ContentGenerator::kIconSize);
    if (sheetSpan > 0)
        built.pose = RenderModel(*model, kSheetModelSize, RasterView{{-1.0f, 0.3f, 0.7f}, 0.04f, sheetSpan});
    return built;
}

// Builds every species on as many threads as the machine has.
std::vector<Built> BuildAll(const std::vector<SpeciesLook>& species, float sheetSpan) {
    std::vector<Built> built(species.size());
    // The first tree is made alone, so the component registry fills before the threads start.
    if (!species.empty())
        built[0] = BuildSpecies(species[0], sheetSpan);
    std::atomic<size_t> next{1};
    auto work = [&] {
        for (size_t i = next++; i < species.size(); i = next++)
            built[i] = BuildSpecies(species[i], sheetSpan);
    };
    const unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < count; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    return built;
}

bool WritePackage(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                  std::string& error) {
    AssetPackageWriter writer;
    for (const auto& [name, data] : entries)
        if (!writer.Add(name, data, error))
            return false;
    fs::create_directories(fs::path(path).parent_path());
    return writer.WriteFile(path, error);
}

Picture Sheet(const std::vector<const Picture*>& pictures, int cell, int columns, Rgba background) {
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    const int gap = cell / 16;
    Picture sheet(columns * (cell + gap) + gap, rows * (cell + gap) + gap, background);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int x = gap + static_cast<int>(i % columns) * (cell + gap),
                  y = gap + static_cast<int>(i / columns) * (cell + gap);
        for (int dy = 0; dy < cell; ++dy)
            for (int dx = 0; dx < cell; ++dx)
                sheet.Blend(x + dx, y + dy, {1, 1, 1, 1}, 0.06f);
        sheet.Draw(*pictures[i], x, y, cell);
    }
    return sheet;
}

} // namespace

bool ContentGenerator::Run(std::string& error) {
    SpeciesBook book;
    if (!book.Load(m_Paths.species, m_Paths.tables, error))
        return false;
    const std::vector<SpeciesLook>& species = book.Species();
    float tallest = 0;
    for (const SpeciesLook& look : species)
        tallest = std::max(tallest, look.height);
    const std::vector<Built> built = BuildAll(species, m_Paths.sheets.empty() ? 0 : tallest * 1.6f);

    std::map<std::string, std::vector<std::pair<std::string, std::string>>> packages;
    const fs::path out(m_Paths.out);
    fs::create_directories(out / "resources");
    auto addPicture = [&](const std::string& package, const std::string& name, const Picture& picture) {
        if (!picture.WritePng((out / "resources" / (name + ".png")).string())) {
            error = "cannot write " + (out / "resources" / (name + ".png")).string();
            return false;
        }
        packages[package].emplace_back(name, nlohmann::json{{"file", name + ".png"}}.dump());
        return true;
    };

    std::map<int, const Picture*> iconByExchange;
    const nlohmann::json monsterRows = Rows(m_Paths.tables + "/monsterinfojson.json", "listMonsterInfoJson");
    for (size_t i = 0; i < species.size(); ++i) {
        const std::string path =
            (out / "templates/model/monster" / (Lower(species[i].model) + ".bundle3d")).string();
        if (!built[i].error.empty()) {
            error = built[i].error;
            return false;
        }
        if (!WritePackage(path, {{species[i].model, built[i].prefab}}, error) ||
            !addPicture("pack_monstericon", species[i].icon, built[i].icon))
            return false;
        if (i < monsterRows.size())
            iconByExchange[monsterRows[i].value("id_exchange", 0)] = &built[i].icon;
    }

    std::vector<ItemLook> items;
    for (const auto& row : Rows(m_Paths.tables + "/iteminfojson.json", "listItemInfoJson")) {
        auto species = iconByExchange.find(row.value("id", 0));
        items.push_back({row.value("iconName", ""), row.value("quality", 0),
                         species == iconByExchange.end() ? nullptr : species->second});
    }
    std::vector<std::string> grades;
    for (const auto& row : Rows(m_Paths.tables + "/arenagradeinfojson.json", "listArenaGradeInfoJson"))
        grades.push_back(row.value("img_name", ""));
    const std::vector<NamedPicture> sprites = DrawSprites(items, grades, kIconSize);
    for (const NamedPicture& sprite : sprites)
        if (!addPicture(sprite.package, sprite.name, sprite.picture))
            return false;

    for (const char* package : kPackages) {
        std::vector<std::pair<std::string, std::string>> entries;
        std::vector<fs::path> written;
        if (fs::is_directory(fs::path(m_Paths.images) / package))
            for (const auto& file : fs::directory_iterator(fs::path(m_Paths.images) / package))
                if (file.path().extension() == ".json")
                    written.push_back(file.path());
        std::sort(written.begin(), written.end());
        for (const fs::path& file : written) {
            std::string data;
            if (!FileBytes::Read(file.string(), data, error))
                return false;
            entries.emplace_back(file.stem().string(), std::move(data));
        }
        for (auto& entry : packages[package])
            entries.push_back(std::move(entry));
        if (!WritePackage((out / "image" / (std::string(package) + ".bundle3d")).string(), entries, error))
            return false;
    }

    if (!m_Paths.sheets.empty()) {
        std::vector<const Picture*> icons, poses, drawn;
        for (const Built& b : built) {
            icons.push_back(&b.icon);
            poses.push_back(&b.pose);
        }
        for (const NamedPicture& sprite : sprites)
            drawn.push_back(&sprite.picture);
        fs::create_directories(m_Paths.sheets);
        const Rgba background{0.13f, 0.15f, 0.2f, 1};
        const fs::path sheets(m_Paths.sheets);
        if (!Sheet(icons, kIconSize, 9, background).WritePng((sheets / "monster_icons.png").string()) ||
            !Sheet(poses, kSheetModelSize, 9, background)
                 .WritePng((sheets / "monster_models.png").string()) ||
            !Sheet(drawn, kIconSize / 2, 16, background).WritePng((sheets / "sprites.png").string())) {
            error = "cannot write the contact sheets into " + m_Paths.sheets;
            return false;
        }
    }
    return true;
}
