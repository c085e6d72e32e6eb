#include "tools/check_data/DataChecker.h"

#include "tools/check_data/AssetChecker.h"

#include "config/JsonTableReader.h"
#include "state/Common.h"
#include "state/Define.h"
#include "state/SkillInfo.h"
#include "tools/check_data/RowChecker.h"

#include <fstream>
#include <set>
#include <sstream>

namespace {

using Target = RowChecker::Target;

const std::vector<int32_t> kNpcTypes{1, 2, 100, 200};
const std::vector<int32_t> kEffectTypes{0, 1, 2, 3, 10, 11, 12, 13, 20};
const std::vector<int32_t> kStats{0, 1, 2, 3, 4, 5};
const std::vector<int32_t> kMissionCategories{1, 2, 3};

} // namespace

DataChecker::DataChecker(std::string directory, std::string packaged)
    : m_Directory(std::move(directory)), m_Packaged(std::move(packaged)) {}

template <class Document> void DataChecker::Load(std::vector<typename Document::Row>& list) {
    const std::string path = m_Directory + "/" + std::string(Document::kDocumentName) + ".json";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        m_Report.AddDocument(Document::kDocumentName, "missing file " + path);
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    std::optional<Document> document = JsonTableReader::Read<Document>(text.str(), error);
    if (!document) {
        m_Report.AddDocument(Document::kDocumentName, "does not read into rows: " + error);
        return;
    }
    list = std::move(document->Rows());
    CheckUniqueIds(Document::kDocumentName, list);
}

template <class Row>
void DataChecker::CheckUniqueIds(std::string_view document, const std::vector<Row>& rows) {
    std::set<int32_t> seen;
    for (const Row& row : rows) {
        const int32_t key = [&row] {
            if constexpr (requires { row.star; })
                return row.star;
            else
                return row.id;
        }();
        if (!seen.insert(key).second)
            m_Report.Add(document, key, "id", "appears twice; the later row is never found");
    }
}

const CheckReport& DataChecker::Run() {
#define SB_CHECK_LOAD(Document, list) Load<Document>(m_Tables.list);
    SB_CONFIG_TABLES(SB_CHECK_LOAD)
#undef SB_CHECK_LOAD
    CheckRows();
    if (!m_Packaged.empty())
        AssetChecker(m_Tables, m_Packaged, m_Report).Run();
    return m_Report;
}

void DataChecker::CheckRows() {
    CheckMonsters();
    CheckSkillsAndItems();
    CheckNpcsAndDialogs();
    CheckProgression();
    CheckLanguage();
}

void DataChecker::CheckMonsters() {
    for (const auto& row : m_Tables.listMonsterInfoJson) {
        RowChecker check(m_Tables, m_Report, "monsterinfojson", row.id);
        check.Text("idL_name", row.idL_name);
        check.IdList("nature", Target::Nature, row.nature);
        check.Numbers("raceInfo", row.raceInfo, 6);
        check.Entries("listLevelSkill", Target::Skill, row.listLevelSkill, 2);
        if (row.id_exchange != 0)
            check.Id("id_exchange", Target::Item, row.id_exchange);
        if (!row.exchangeNum.empty())
            check.Numbers("exchangeNum", row.exchangeNum, 3);
    }
    for (const auto& row : m_Tables.listNatureInfoJson) {
        RowChecker check(m_Tables, m_Report, "natureinfojson", row.id);
        check.Text("idL_name", row.idL_name);
        check.Floats("listDefPer", row.listDefPer);
        check.Colour("color", row.color);
    }
    for (const auto& row : m_Tables.listCharacterInfoJson) {
        RowChecker check(m_Tables, m_Report, "characterinfojson", row.id);
        check.Text("idL_name", row.idL_name);
        check.InSet("index_up", row.index_up, kStats);
        check.InSet("index_down", row.index_down, kStats);
    }
    for (const auto& row : m_Tables.listAbStateInfoJson) {
        RowChecker check(m_Tables, m_Report, "abstateinfojson", row.id);
        check.Text("idL_name", row.idL_name);
        check.Colour("color", row.color);
    }
    for (const auto& row : m_Tables.listMonsterStarInfoJson) {
        RowChecker check(m_Tables, m_Report, "monsterstarinfojson", row.star);
        check.ItemList("useItem", row.useItem);
        check.ItemList("decompose", row.decompose);
        for (const std::string& entry : Common::StringToListString(row.useMonster, '|'))
            check.Numbers("useMonster", entry, 2);
    }
    for (const auto& row : m_Tables.listMonsterGroupInfoJson) {
        RowChecker check(m_Tables, m_Report, "monstergroupinfojson", row.id);
        check.Entries("listMonsterData", Target::Species, row.listMonsterData, 3);
        check.Position("pos", row.pos);
    }
    for (const auto& row : m_Tables.listArenaNpcInfoJson) {
        RowChecker check(m_Tables, m_Report, "arenanpcinfojson", row.id);
        check.Entries("listFMData", Target::Species, row.listFMData, 3);
    }
    if (m_Tables.listCharacterInfoJson.empty())
        m_Report.AddDocument("characterinfojson", "holds no row; new monsters draw their character from it");
}

void DataChecker::CheckSkillsAndItems() {
    for (const auto& row : m_Tables.listSkillInfoJson) {
        RowChecker check(m_Tables, m_Report, "skillinfojson", row.id);
        check.Text("idL_name", row.idL_name);
        check.Text("idL_des", row.idL_des);
        check.Id("nature", Target::Nature, row.nature);
        check.IdList("listEffectId", Target::Effect, row.listEffectId);
    }
    if (m_Tables.GetSkillInfoJsonItemById(SkillInfo::kFallbackSkillId) == nullptr)
        m_Report.AddDocument("skillinfojson",
                             "lacks the fallback skill " + std::to_string(SkillInfo::kFallbackSkillId));
    for (const auto& row : m_Tables.listItemInfoJson) {
        RowChecker check(m_Tables, m_Report, "iteminfojson", row.id);
        check.Text("idL_name", row.idL_name);
        check.Text("idL_des", row.idL_des);
    }
    for (const auto& row : m_Tables.listGoldShopInfoJson)
        RowChecker(m_Tables, m_Report, "goldshopinfojson", row.id).Id("id_item", Target::Item, row.id_item);
    for (const auto& row : m_Tables.listEffectInfoJson)
        RowChecker(m_Tables, m_Report, "effectinfojson", row.id)
            .InSet("effectType", row.effectType, kEffectTypes);
}

void DataChecker::CheckNpcsAndDialogs() {
    for (const auto& row : m_Tables.listNpcInfoJson) {
        RowChecker check(m_Tables, m_Report, "npcinfojson", row.id);
        check.Text("idL_name", row.idL_name);
        check.Id("id_monster", Target::Species, row.id_monster);
        check.InSet("type", row.type, kNpcTypes);
        if (row.type == static_cast<int32_t>(NpcType::Func_Transmit))
            check.Id("type_num", Target::Transmit, row.type_num);
        check.IdList("listDialogId", Target::Dialog, row.listDialogId);
        check.IdList("listFinishDialogId", Target::Dialog, row.listFinishDialogId);
        check.Entries("listMonsterInfo", Target::Species, row.listMonsterInfo, 3);
    }
    for (const auto& row : m_Tables.listDialogInfoJson) {
        RowChecker check(m_Tables, m_Report, "dialoginfojson", row.id);
        check.Text("idL_name", row.idL_name);
        check.Text("idL_des", row.idL_des);
        check.IdList("str_button", Target::Button, row.str_button);
    }
    for (const auto& row : m_Tables.listButtonInfoJson)
        RowChecker(m_Tables, m_Report, "buttoninfojson", row.id).Text("idL_name", row.idL_name);
    for (const auto& row : m_Tables.listTransmitInfoJson)
        RowChecker(m_Tables, m_Report, "transmitinfojson", row.id).Position("pos", row.pos);
    for (const auto& row : m_Tables.listPlotLevelInfoJson) {
        RowChecker check(m_Tables, m_Report, "plotlevelinfojson", row.id);
        for (int32_t npc : row.listNpcId)
            check.Id("listNpcId", Target::Npc, npc);
        for (const std::string& reward : row.listReward)
            check.ItemList("listReward", reward);
    }
}

void DataChecker::CheckProgression() {
    for (const auto& row : m_Tables.listMissionInfoJson) {
        RowChecker check(m_Tables, m_Report, "missioninfojson", row.id);
        check.ItemList("listReward", row.listReward);
        if (row.id_item != 0)
            check.Id("id_item", Target::Item, row.id_item);
        if (row.type == static_cast<int32_t>(MissionType::NpcBlock))
            check.Id("num_finish", Target::Npc, row.num_finish);
        check.InSet("mission_type", row.mission_type, kMissionCategories);
        check.Text("type", row.type + 10000);
        check.Text("type", row.type + 11000);
        if (row.mission_type >= 1 && row.mission_type <= 3)
            check.Text("mission_type", 90100 + row.mission_type);
    }
    for (const auto& row : m_Tables.listAdInfoJson)
        RowChecker(m_Tables, m_Report, "adinfojson", row.id)
            .InSet("id", row.id, {static_cast<int32_t>(AdType::Video_Attr)});
}

void DataChecker::CheckLanguage() {
    for (const auto& row : m_Tables.listLanguageInfoJson) {
        if (row.str_CN.empty())
            m_Report.Add("languageinfojson", row.id, "str_CN", "is empty");
        if (row.str_EN.empty())
            m_Report.Add("languageinfojson", row.id, "str_EN", "is empty");
    }
}
