/*
 * Turns the species descriptions and the game tables into model packages, PNG pictures and sprite
 * packages. Run loads the species, builds them all in memory on several threads, and stops at the
 * first recorded error before anything is written. Models and icons are saved next, and the
 * finished icons are lent to the item sprites. Each picture saved through AddPicture also queues
 * an entry in m_Packages, which WritePackages later drains into the package files, so it must run
 * after the last picture. Contact sheets come at the end, and only when a folder is given for
 * them.
 */
#include "tools/gen_models/ContentGenerator.h"

#include "tools/gen_models/BodyPlan.h"
#include "tools/gen_models/CreatureBook.h"
#include "tools/gen_models/ModelPrefab.h"
#include "tools/gen_models/ModelRaster.h"
#include "tools/gen_models/Pictures.h"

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

using Built = ContentGenerator::Built;

// Shared by the pose render and the sheet's cell size, so a pose is placed at the size it was
// rendered.
constexpr int kSheetModelSize = 160;

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

nlohmann::json Rows(const std::string& path, const char* list) {
    std::ifstream file(path);
    // With exceptions turned off, a missing or malformed file parses to a discarded value. That is
    // not an object, so the caller gets an empty list and no error.
    nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    return document.is_object() ? document.value(list, nlohmann::json::array()) : nlohmann::json::array();
}

// Model, icon and contact-sheet pose of one species; the icon is drawn from the instantiated
// prefab, the same tree the game loads.
Built BuildSpecies(const CreatureLook& look, float sheetSpan) {
    Built built;
    // The reason for a failure goes into built.error, and Run treats any non-empty error as a
    // failed species.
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
    // A span of 0 means no sheets were asked for, and the pose keeps its default state. Otherwise
    // the species all share one span, so their sizes can be compared on the sheet.
    if (sheetSpan > 0)
        built.pose = RenderModel(*model, kSheetModelSize, RasterView{{-1.0f, 0.3f, 0.7f}, 0.04f, sheetSpan});
    return built;
}

// Builds every species on as many threads as the machine has.
std::vector<Built> BuildAll(const std::vector<CreatureLook>& species, float sheetSpan) {
    std::vector<Built> built(species.size());
    // The first tree is made alone, so the component registry fills before the threads start.
    if (!species.empty())
        built[0] = BuildSpecies(species[0], sheetSpan);
    // Slot 0 is already done, so counting starts at 1. Each fetch hands an index to one thread
    // only, and the vector is sized beforehand, so the threads write to separate elements without
    // a lock.
    std::atomic<size_t> next{1};
    auto work = [&] {
        for (size_t i = next++; i < species.size(); i = next++)
            built[i] = BuildSpecies(species[i], sheetSpan);
    };
    // hardware_concurrency may return 0, hence the lower bound of 1. With 16 hardware threads the
    // count is 8: seven are started and the calling thread does the work of the eighth.
    const unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < count; ++i)
        threads.emplace_back(work);
    work();
    // The workers hold references to this function's locals, so they must all finish before it
    // returns.
    for (std::thread& thread : threads)
        thread.join();
    return built;
}

// Entries go in by the given order, and the first one the writer refuses ends the call before the
// folder is created or the file written.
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
    // Rounds up so that a part-filled last row still gets space: 20 pictures in 9 columns give (20
    // + 8) / 9 = 3 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    const int gap = cell / 16;
    // One gap follows each cell and one more leads the row. Cells of 128 have a gap of 8, so 9
    // columns take 9 * 136 + 8 = 1232 pixels.
    Picture sheet(columns * (cell + gap) + gap, rows * (cell + gap) + gap, background);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int x = gap + static_cast<int>(i % columns) * (cell + gap),
                  y = gap + static_cast<int>(i / columns) * (cell + gap);
        // A faint white tile goes under each picture, so the cell stays visible where the picture
        // is transparent.
        for (int dy = 0; dy < cell; ++dy)
            for (int dx = 0; dx < cell; ++dx)
                sheet.Blend(x + dx, y + dy, {1, 1, 1, 1}, 0.06f);
        sheet.Draw(*pictures[i], x, y, cell);
    }
    return sheet;
}

} // namespace

bool ContentGenerator::Run(std::string& error) {
    CreatureBook book;
    if (!book.Load(m_Paths.species, m_Paths.tables, error))
        return false;
    const std::vector<CreatureLook>& species = book.Species();
    float tallest = 0;
    for (const CreatureLook& look : species)
        tallest = std::max(tallest, look.height);
    const std::vector<Built> built = BuildAll(species, m_Paths.sheets.empty() ? 0 : tallest * 1.6f);
    // Errors are looked up in species order after all threads are done, so the one reported does
    // not depend on which thread finished first.
    for (const Built& b : built)
        if (!b.error.empty()) {
            error = b.error;
            return false;
        }
    // Entries queued by an earlier Run would otherwise be packed again.
    m_Packages.clear();
    fs::create_directories(fs::path(m_Paths.out) / "resources");
    if (!WriteModels(species, built, error))
        return false;
    // The item looks hold pointers to icons inside built, which therefore has to stay alive and
    // unmoved during this call.
    const std::vector<NamedPicture> sprites =
        DrawSprites(ItemLooks(species, built), GradePictures(), kIconSize);
    for (const NamedPicture& sprite : sprites)
        if (!AddPicture(sprite.package, sprite.name, sprite.picture, error))
            return false;
    return WritePackages(error) && (m_Paths.sheets.empty() || WriteSheets(built, sprites, error));
}

bool ContentGenerator::AddPicture(const std::string& package, const std::string& name, const Picture& picture,
                                  std::string& error) {
    const std::string path = (fs::path(m_Paths.out) / "resources" / (name + ".png")).string();
    if (!picture.WritePng(path)) {
        error = "cannot write " + path;
        return false;
    }
    // The package entry only names the PNG, whose pixels stay in the resources folder. It is
    // queued after the file is written, so a failed write leaves no entry behind.
    m_Packages[package].emplace_back(name, nlohmann::json{{"file", name + ".png"}}.dump());
    return true;
}

bool ContentGenerator::WriteModels(const std::vector<CreatureLook>& species, const std::vector<Built>& built,
                                   std::string& error) {
    const fs::path folder = fs::path(m_Paths.out) / "templates/model/monster";
    // Relies on BuildAll keeping the species order: index i means the same species in both
    // vectors.
    for (size_t i = 0; i < species.size(); ++i) {
        // Only the file name is lowered; the entry inside the package keeps the model name's own
        // case.
        const std::string path = (folder / (Lower(species[i].model) + ".bundle3d")).string();
        if (!WritePackage(path, {{species[i].model, built[i].prefab}}, error) ||
            !AddPicture("pack_monstericon", species[i].icon, built[i].icon, error))
            return false;
    }
    return true;
}

// Each item's icon name and quality; a species' fragment (the item its exchange names) also
// carries that species' icon.
std::vector<ItemLook> ContentGenerator::ItemLooks(const std::vector<CreatureLook>& species,
                                                  const std::vector<Built>& built) const {
    // Borrows the icons from built. When two species name the same exchange item, the later one's
    // icon is used.
    std::map<int, const Picture*> iconByExchange;
    for (size_t i = 0; i < species.size(); ++i)
        iconByExchange[species[i].exchangeItem] = &built[i].icon;
    std::vector<ItemLook> items;
    for (const auto& row : Rows(m_Paths.tables + "/iteminfojson.json", "listItemInfoJson")) {
        auto fragment = iconByExchange.find(row.value("id", 0));
        items.push_back({row.value("iconName", ""), row.value("quality", 0),
                         fragment == iconByExchange.end() ? nullptr : fragment->second});
    }
    return items;
}

std::vector<std::string> ContentGenerator::GradePictures() const {
    std::vector<std::string> grades;
    for (const auto& row : Rows(m_Paths.tables + "/arenagradeinfojson.json", "listArenaGradeInfoJson"))
        grades.push_back(row.value("img_name", ""));
    return grades;
}

// Each package holds the folder's hand-written entries (by file name) and then the drawn ones.
bool ContentGenerator::WritePackages(std::string& error) {
    // Only packages listed in kPackages are written, so a picture queued under another name would
    // get its PNG but no package entry.
    for (const char* package : kPackages) {
        std::vector<fs::path> written;
        // A package without a folder of its own is no error; it then holds just the drawn entries.
        if (fs::is_directory(fs::path(m_Paths.images) / package))
            for (const auto& file : fs::directory_iterator(fs::path(m_Paths.images) / package))
                if (file.path().extension() == ".json")
                    written.push_back(file.path());
        // Directory iteration has no set order, so sorting keeps the entry order the same from run
        // to run.
        std::sort(written.begin(), written.end());
        std::vector<std::pair<std::string, std::string>> entries;
        for (const fs::path& file : written) {
            std::string data;
            if (!FileBytes::Read(file.string(), data, error))
                return false;
            entries.emplace_back(file.stem().string(), std::move(data));
        }
        // The strings are moved out, so the queue can be packed only once per Run.
        for (auto& entry : m_Packages[package])
            entries.push_back(std::move(entry));
        if (!WritePackage((fs::path(m_Paths.out) / "image" / (std::string(package) + ".bundle3d")).string(),
                          entries, error))
            return false;
    }
    return true;
}

bool ContentGenerator::WriteSheets(const std::vector<Built>& built, const std::vector<NamedPicture>& sprites,
                                   std::string& error) const {
    std::vector<const Picture*> icons, poses, drawn;
    for (const Built& b : built) {
        icons.push_back(&b.icon);
        poses.push_back(&b.pose);
    }
    for (const NamedPicture& sprite : sprites)
        drawn.push_back(&sprite.picture);
    const fs::path sheets(m_Paths.sheets);
    fs::create_directories(sheets);
    const Rgba background{0.13f, 0.15f, 0.2f, 1};
    // The first sheet that fails stops the rest. Sprites are shown at half the icon size, 64
    // pixels, with 16 to a row.
    if (!Sheet(icons, kIconSize, 9, background).WritePng((sheets / "monster_icons.png").string()) ||
        !Sheet(poses, kSheetModelSize, 9, background).WritePng((sheets / "monster_models.png").string()) ||
        !Sheet(drawn, kIconSize / 2, 16, background).WritePng((sheets / "sprites.png").string())) {
        error = "cannot write the contact sheets into " + m_Paths.sheets;
        return false;
    }
    return true;
}
