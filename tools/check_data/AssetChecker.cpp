#include "tools/check_data/AssetChecker.h"

#include "config/AssetPackage.h"
#include "state/Common.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The pictures the monster tiles, the battle's state lights and the arena's rank rows name.
const char* const kScreenSprites[] = {
    "star_yellow",        "star_red",          "star_diamond",         "quan_hong",
    "quan_lan",           "monster_light_red", "monster_light_yellow", "monster_light_greed",
    "monster_light_null", "icon_rank1",        "icon_rank2",           "icon_rank3"};
const char* const kAttackStates[] = {"attack", "special attack"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void AssetChecker::Run() {
    LoadSprites();
    CheckModels();
    CheckSprites();
    CheckEffects();
}

void AssetChecker::LoadSprites() {
    const fs::path folder = fs::path(m_Packaged) / "image";
    if (!fs::is_directory(folder)) {
        m_Report.AddDocument("image", "no sprite packages in " + folder.string());
        return;
    }
    for (const auto& file : fs::directory_iterator(folder)) {
        std::string error;
        std::optional<AssetPackage> package = AssetPackage::Open(file.path().string(), error);
        if (!package) {
            m_Report.AddDocument("image", file.path().filename().string() + " does not open: " + error);
            continue;
        }
        for (const AssetEntry& entry : package->Entries()) {
            nlohmann::json sprite = nlohmann::json::parse(entry.data, nullptr, false);
            if (sprite.is_object() && sprite.contains("file") && sprite["file"].is_string() &&
                !fs::exists(fs::path(m_Packaged) / "resources" / sprite["file"].get<std::string>())) {
                m_Report.AddDocument("image", entry.name + " names the missing file " +
                                                  sprite["file"].get<std::string>());
                continue;
            }
            m_Sprites.insert(entry.name);
        }
    }
}

void AssetChecker::CheckModels() {
    for (const auto& row : m_Tables.listMonsterInfoJson) {
        const std::string path =
            m_Packaged + "/templates/model/monster/" + Lower(row.modelName) + ".bundle3d";
        std::string error;
        std::optional<AssetPackage> package = AssetPackage::Open(path, error);
        const AssetEntry* entry = package ? package->Find(row.modelName) : nullptr;
        if (!entry) {
            m_Report.Add("monsterinfojson", row.id, "modelName", "has no model package " + path);
            continue;
        }
        nlohmann::json prefab = nlohmann::json::parse(entry->data, nullptr, false);
        nlohmann::json blows;
        if (prefab.is_object())
            for (const auto& component : prefab.value("components", nlohmann::json::array()))
                if (component.value("type", "") == "Animator")
                    blows = component.value("blowTimes", nlohmann::json::object());
        for (const char* state : kAttackStates) {
            const float blow = blows.is_object() ? blows.value(state, 0.0f) : 0.0f;
            if (blow <= 0 || blow >= 1)
                m_Report.Add("monsterinfojson", row.id, "modelName",
                             row.modelName + "'s " + state + " clip marks no blow moment");
        }
    }
}

void AssetChecker::CheckSprite(std::string_view document, int32_t rowId, std::string_view field,
                               const std::string& name) {
    if (!m_Sprites.contains(name))
        m_Report.Add(document, rowId, field, "names the sprite " + name + ", which no image package holds");
}

void AssetChecker::CheckSprites() {
    for (const auto& row : m_Tables.listMonsterInfoJson)
        CheckSprite("monsterinfojson", row.id, "iconName", row.iconName);
    for (const auto& row : m_Tables.listItemInfoJson) {
        CheckSprite("iteminfojson", row.id, "iconName", row.iconName);
        CheckSprite("iteminfojson", row.id, "quality", Common::GetSpriteNameByQuality(row.quality));
    }
    for (const auto& row : m_Tables.listArenaGradeInfoJson)
        CheckSprite("arenagradeinfojson", row.id, "img_name", row.img_name);
    for (const char* name : kScreenSprites)
        if (!m_Sprites.contains(name))
            m_Report.AddDocument("image", std::string("lacks the screens' sprite ") + name);
}

void AssetChecker::CheckEffects() {
    const fs::path folder = fs::path(m_Packaged) / "templates/effect";
    if (!fs::is_directory(folder))
        return;
    for (const auto& row : m_Tables.listEffectInfoJson) {
        const std::string path = (folder / (Lower(row.effectName) + ".bundle3d")).string();
        std::string error;
        std::optional<AssetPackage> package = AssetPackage::Open(path, error);
        if (!package || !package->Find(row.effectName))
            m_Report.Add("effectinfojson", row.id, "effectName", "has no effect package " + path);
    }
}
