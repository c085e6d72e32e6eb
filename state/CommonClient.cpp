/*
 * Builds the short texts that screens show and answers a few yes-or-no questions about monsters,
 * keeping no state of its own. The three mission texts share one path: look up the mission row by
 * the item's id, return an empty string if there is none, then add the row's type to a base id to
 * find the wording. The monster checks read only the objects passed in, and both team checks go
 * through IsInTeam.
 */
#include "state/CommonClient.h"

#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/Define.h"
#include "state/FightMonsterInfo.h"
#include "state/RoleInfo.h"

#include <algorithm>

namespace {

// Language ids are a base plus a number from the mission row. Type 2 takes its name from 10002 and
// its description from 11002, while mission_type 1 to 3 takes its category from 90101 to 90103.
constexpr int32_t kMissionNameBase = 10000;
constexpr int32_t kMissionDesBase = 11000;
constexpr int32_t kMissionCategoryName = 90100;

bool IsNpcBlockMission(const MissionInfoJsonItem& row) {
    return row.type == static_cast<int32_t>(MissionType::NpcBlock);
}

std::string Text(int32_t id) {
    return JsonModule::Instance()->GetLanguageStrById(id);
}

} // namespace

std::string CommonClient::GetColor(ColorType type) {
    switch (type) {
    case ColorType::While:
        return "#ffffff";
    case ColorType::Green:
        return "#26E733";
    case ColorType::Blue:
        return "#235CFF";
    case ColorType::Pink:
        return "#FF23CE";
    case ColorType::Orange:
        return "#FFD35D";
    case ColorType::Red:
    case ColorType::Diamond:
        return "#FF2923";
    }
    return "#000000";
}

std::string CommonClient::GetStrNature(int32_t id_nature) {
    const NatureInfoJsonItem* row = JsonModule::Instance()->GetNatureInfoJsonItemById(id_nature);
    if (row == nullptr)
        return "";
    return "<color=" + row->color + ">" + Text(row->idL_name) + "</color>  ";
}

std::string CommonClient::GetMissionStrName(const MissionItemData& itemData) {
    const MissionInfoJsonItem* row = JsonModule::Instance()->GetMissionInfoJsonItemById(itemData.id);
    if (row == nullptr)
        return "";
    const std::string name = Text(row->type + kMissionNameBase);
    // Only 1 to 3 have a category text, so any other mission_type shows the bare name without a
    // prefix.
    if (row->mission_type >= 1 && row->mission_type <= 3)
        return Text(kMissionCategoryName + row->mission_type) + " " + name;
    return name;
}

std::string CommonClient::GetMissionStrDes(const MissionItemData& itemData) {
    const MissionInfoJsonItem* row = JsonModule::Instance()->GetMissionInfoJsonItemById(itemData.id);
    if (row == nullptr)
        return "";
    // num_finish has two meanings. It is normally the amount to reach and goes into the
    // description as a number, but for an NpcBlock mission it is an NPC id, so the NPC's name
    // replaces it, or nothing if that NPC has no row.
    std::string argument = std::to_string(row->num_finish);
    if (IsNpcBlockMission(*row)) {
        const NpcInfoJsonItem* npc = JsonModule::Instance()->GetNpcInfoJsonItemById(row->num_finish);
        argument = npc == nullptr ? "" : Text(npc->idL_name);
    }
    return Common::Format(Text(row->type + kMissionDesBase), {argument});
}

std::string CommonClient::GetMissionStrNum(const MissionItemData& itemData) {
    const MissionInfoJsonItem* row = JsonModule::Instance()->GetMissionInfoJsonItemById(itemData.id);
    if (row == nullptr)
        return "";
    // An NpcBlock mission counts to 1, because its num_finish is an id: with num 0 and num_finish
    // 205 the text is "(0/1)", not "(0/205)".
    const int32_t target = IsNpcBlockMission(*row) ? 1 : row->num_finish;
    std::string text = "(";
    text += std::to_string(itemData.num);
    text += '/';
    text += std::to_string(target);
    text += ')';
    return text;
}

std::string CommonClient::GetNearNpcNameColor(int32_t npcType) {
    // The cast accepts any integer, so a type without an enumerator leaves the switch and gets the
    // While colour.
    switch (static_cast<NpcType>(npcType)) {
    case NpcType::Func_Restore:
    case NpcType::Func_Transmit:
    case NpcType::Block_Arena:
    case NpcType::Block_Npc:
        return GetColor(ColorType::Orange);
    }
    return GetColor(ColorType::While);
}

bool CommonClient::CheckMonsterCanDelete(const RoleInfo& role,
                                         const std::vector<std::unique_ptr<FightMonsterInfo>>* arenaTeam,
                                         int32_t id_monsterSql) {
    if (IsInTeam(role.listFightMonsterInfo, id_monsterSql))
        return false;
    // A null arenaTeam means there is no second team to ask, so the role's own team has already
    // decided.
    return !arenaTeam || !IsInTeam(*arenaTeam, id_monsterSql);
}

bool CommonClient::IsInTeam(const std::vector<std::unique_ptr<FightMonsterInfo>>& team,
                            int32_t id_monsterSql) {
    // Matching is by id and not by pointer, so a different object with the same id also counts. An
    // entry without a monster is skipped, but the entry pointers themselves must not be null.
    return std::any_of(team.begin(), team.end(), [id_monsterSql](const auto& entry) {
        return entry->monsterInfo && entry->monsterInfo->id == id_monsterSql;
    });
}

std::string CommonClient::GetNumString(const ItemInfo& itemInfo, const RoleInfo& role, int32_t arenaScore,
                                       int32_t arenaMoney) {
    if (!itemInfo.IsMoney())
        return std::to_string(itemInfo.num);
    switch (static_cast<MoneyId>(itemInfo.id)) {
    case MoneyId::gold:
        return std::to_string(role.gold);
    case MoneyId::diamond:
        return std::to_string(role.diamond);
    case MoneyId::arena_score:
        return std::to_string(arenaScore);
    case MoneyId::arena_gold:
        return std::to_string(arenaMoney);
    case MoneyId::role_exp:
        break;
    }
    return "0";
}

bool CommonClient::FightMonsterCanUseItem(const MonsterInfo& monsterInfo, const ItemInfo& itemInfo) {
    // ItemInfo::Init leaves infoJson null for an unknown item, so this test has to come before
    // itemType is read.
    if (!itemInfo.infoJson)
        return false;
    switch (static_cast<ItemType>(itemInfo.infoJson->itemType)) {
    case ItemType::monster_hp:
        return !monsterInfo.IsDie();
    case ItemType::monster_revive:
        return true;
    default:
        return false;
    }
}
