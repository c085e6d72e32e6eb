/*
 * Loads the config tables into lists and answers lookups on them. For each table Init has LoadJson
 * open the package and take its first text, JsonTableReader turn that into rows, and LoadTable
 * move the rows into the member list. The getters scan those lists and return pointers into them,
 * so Init must run first, and a later Init or Reset invalidates pointers already handed out. Only
 * s_Instance is atomic; the lists are read and written here without a lock.
 */
#include "config/JsonModule.h"

#include "base/Log.h"
#include "config/AssetPackage.h"
#include "config/JsonTableReader.h"
#include "config/LanguageSetting.h"

std::atomic<JsonModule*> JsonModule::s_Instance = nullptr;

namespace {

// Scans from the front, so the first of several rows with the same key wins. The key is a pointer
// to member, which lets one template search by id or by star. A miss logs the given text with the
// value appended and returns null.
template <class Row>
const Row* FindRow(const std::vector<Row>& rows, int32_t Row::*key, int32_t value, std::string_view missing) {
    for (const Row& row : rows) {
        if (row.*key == value) {
            return &row;
        }
    }
    Log::Error(std::string(missing) + std::to_string(value));
    return nullptr;
}

} // namespace

JsonModule::JsonModule(std::string dataDirectory) : m_DataDirectory(std::move(dataDirectory)) {
    JsonModule* none = nullptr;
    // The slot is taken only while it is null, so when a second module is created the first one
    // stays the instance.
    s_Instance.compare_exchange_strong(none, this);
}

JsonModule::~JsonModule() {
    JsonModule* self = this;
    // Clears the slot only if it holds this module; destroying a second module leaves the
    // registered one in place.
    s_Instance.compare_exchange_strong(self, nullptr);
}

template <class Document> bool JsonModule::LoadTable(std::vector<typename Document::Row>& list) const {
    // Emptied before anything can fail, so a table that does not load ends up empty instead of
    // keeping rows from an earlier Init.
    list.clear();
    std::optional<std::string> text = LoadJson(Document::kDocumentName);
    if (!text) {
        return false;
    }
    std::string error;
    std::optional<Document> document = JsonTableReader::Read<Document>(*text, error);
    if (!document) {
        Log::Error("读表报错，表内容有问题: " + error);
        return false;
    }
    // The document is local and about to be destroyed, so its rows are moved, not copied.
    list = std::move(document->Rows());
    return true;
}

bool JsonModule::Init() {
    bool complete = true;
// LoadTable stands to the left of && so that it runs for every table. With the operands swapped,
// the first failure would short-circuit all later loads.
#define SB_LOAD_TABLE(Document, list) complete = LoadTable<Document>(list) && complete;
    SB_CONFIG_TABLES(SB_LOAD_TABLE)
#undef SB_LOAD_TABLE
    if (m_EffectIndexBuilder) {
        // Runs after all the tables have been tried, even when some failed; if the Effect table
        // was one of them, the builder receives an empty list.
        m_EffectIndexBuilder(listEffectInfoJson);
    }
    return complete;
}

std::optional<std::string> JsonModule::LoadJson(std::string_view jsonName) const {
    // With "data" as the directory, "iteminfojson" becomes data/json/iteminfojson.bundle3d.
    std::string path = m_DataDirectory + "/json/" + std::string(jsonName) + ".bundle3d";
    std::string error;
    std::optional<AssetPackage> package = AssetPackage::Open(path, error);
    if (!package) {
        Log::Error("读表报错，资源路径有问题: " + path);
        Log::Info(error);
        return std::nullopt;
    }
    // FirstText returns a view, and the package goes away when this function returns, so the text
    // is copied into a string of its own.
    return std::string(package->FirstText());
}

// Expands the same table list as Init, so a table added there is cleared here as well. Afterwards
// lookups find nothing until Init runs again.
void JsonModule::Reset() {
#define SB_CLEAR_TABLE(Document, list) list.clear();
    SB_CONFIG_TABLES(SB_CLEAR_TABLE)
#undef SB_CLEAR_TABLE
}

const AbStateInfoJsonItem* JsonModule::GetAbStateInfoJsonItemById(int32_t id) const {
    return FindRow(listAbStateInfoJson, &AbStateInfoJsonItem::id, id, "AbState表里没有该数据，id = ");
}

const ArenaGradeInfoJsonItem* JsonModule::GetArenaGradeInfoJsonItemById(int32_t id) const {
    return FindRow(listArenaGradeInfoJson, &ArenaGradeInfoJsonItem::id, id,
                   "ArenaGrade表里没有该数据，id = ");
}

const AdInfoJsonItem* JsonModule::GetAdInfoJsonItemById(int32_t id) const {
    return FindRow(listAdInfoJson, &AdInfoJsonItem::id, id, "Ad表里没有该数据，id = ");
}

const ButtonInfoJsonItem* JsonModule::GetButtonInfoJsonItemById(int32_t id) const {
    return FindRow(listButtonInfoJson, &ButtonInfoJsonItem::id, id, "Button表里没有该数据，id = ");
}

const CharacterInfoJsonItem* JsonModule::GetCharacterInfoJsonItemById(int32_t id) const {
    return FindRow(listCharacterInfoJson, &CharacterInfoJsonItem::id, id, "Character表里没有该数据，id = ");
}

const MissionInfoJsonItem* JsonModule::GetMissionInfoJsonItemById(int32_t id) const {
    return FindRow(listMissionInfoJson, &MissionInfoJsonItem::id, id, "Mission表里没有该数据，id = ");
}

const DialogInfoJsonItem* JsonModule::GetDialogInfoJsonItemById(int32_t id) const {
    return FindRow(listDialogInfoJson, &DialogInfoJsonItem::id, id, "Dialog表里没有该数据，id = ");
}

const EffectInfoJsonItem* JsonModule::GetEffectInfoJsonItemById(int32_t id) const {
    return FindRow(listEffectInfoJson, &EffectInfoJsonItem::id, id, "Effect表里没有该数据，id = ");
}

const MonsterInfoJsonItem* JsonModule::GetMonsterInfoJsonItemById(int32_t id) const {
    return FindRow(listMonsterInfoJson, &MonsterInfoJsonItem::id, id, "Monster表里没有该数据，id = ");
}

// Matches on the star column, not on an id as the neighbouring getters do.
const MonsterStarInfoJsonItem* JsonModule::GetMonsterStarInfoJsonItemByStar(int32_t level_star) const {
    return FindRow(listMonsterStarInfoJson, &MonsterStarInfoJsonItem::star, level_star,
                   "MonsterStar表里没有该数据，level_star = ");
}

const PlotLevelInfoJsonItem* JsonModule::GetPlotLevelInfoJsonItemById(int32_t id) const {
    return FindRow(listPlotLevelInfoJson, &PlotLevelInfoJsonItem::id, id, "Plot表里没有该数据，id = ");
}

const NatureInfoJsonItem* JsonModule::GetNatureInfoJsonItemById(int32_t id) const {
    return FindRow(listNatureInfoJson, &NatureInfoJsonItem::id, id, "Nature表里没有该数据，id = ");
}

const NpcInfoJsonItem* JsonModule::GetNpcInfoJsonItemById(int32_t id) const {
    return FindRow(listNpcInfoJson, &NpcInfoJsonItem::id, id, "Npc表里没有该数据，id = ");
}

const SkillInfoJsonItem* JsonModule::GetSkillInfoJsonItemById(int32_t id) const {
    return FindRow(listSkillInfoJson, &SkillInfoJsonItem::id, id, "Skill表里没有该数据，id = ");
}

const ItemInfoJsonItem* JsonModule::GetItemInfoJsonItemById(int32_t id) const {
    return FindRow(listItemInfoJson, &ItemInfoJsonItem::id, id, "Item表里没有该数据，id = ");
}

const LanguageInfoJsonItem* JsonModule::GetLanguageInfoJsonItemById(int32_t id) const {
    return FindRow(listLanguageInfoJson, &LanguageInfoJsonItem::id, id, "Language表里没有该数据，id = ");
}

const MonsterGroupInfoJsonItem* JsonModule::GetMonsterGroupInfoJsonItemById(int32_t id) const {
    return FindRow(listMonsterGroupInfoJson, &MonsterGroupInfoJsonItem::id, id,
                   "MonsterGroup表里没有该数据，id = ");
}

// Returns every match in table order. Unlike the single-row getters, it logs nothing when there is
// none and gives an empty vector.
std::vector<const ItemInfoJsonItem*> JsonModule::GetItemInfoJsonItemByItemType(int32_t itemType) const {
    std::vector<const ItemInfoJsonItem*> rows;
    for (const ItemInfoJsonItem& row : listItemInfoJson) {
        if (row.itemType == itemType) {
            // row is a reference into the member list, so the stored address stays valid until
            // that list is reloaded or cleared.
            rows.push_back(&row);
        }
    }
    return rows;
}

// An unknown id yields an empty string, and the lookup has already logged the miss.
std::string JsonModule::GetLanguageStrById(int32_t id) const {
    const LanguageInfoJsonItem* row = GetLanguageInfoJsonItemById(id);
    if (!row) {
        return "";
    }
    // The setting is asked on each call, and any language other than Chinese gets the English
    // text.
    return LanguageSetting::IsChinese() ? row->str_CN : row->str_EN;
}
