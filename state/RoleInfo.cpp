/*
 * Keeps a role's data in step with the server and prepares the monsters it brings into battle.
 * listMonsterInfo owns the collection, while listFightMonsterInfo and showMonsterInfo point into
 * it, so each update drops the fight entries before monsters are destroyed and rebuilds them
 * afterwards. listFightingFMInfo is the separate line-up of a battle, filled from an NPC row,
 * arena records or clones of existing entries.
 */
#include "state/RoleInfo.h"

#include "config/JsonModule.h"
#include "state/Common.h"

#include <algorithm>

void RoleInfo::Init() {
    listMonsterInfo.clear();
    listFightMonsterInfo.clear();
    // This points into the collection just cleared and must not outlive it.
    showMonsterInfo = nullptr;
}

void RoleInfo::UpdateInfo(const InfoData& infoData) {
    userName = infoData.userName.value_or("");
    userState = static_cast<UserState>(infoData.userState);
    id_transmit = infoData.id_transmit;
    StrPosToPosInfo(infoData.pos);
    level = infoData.level;
    exp = infoData.exp;
    id_icon = infoData.id_icon;
    gold = infoData.gold;
    diamond = infoData.diamond;
    id_arena = infoData.id_arena;
    id_mission = infoData.id_mission;
    id_other = infoData.id_other;
    count_monster = infoData.count_monster;
    count_item = infoData.count_item;
    listStrNpcBlockId = infoData.listNpcBlockId.value_or("");
}

void RoleInfo::StrPosToPosInfo(const FlatText& strPos) {
    std::vector<std::string> pieces = Common::StringToListString(strPos, '_');
    // A text without both parts falls back to the birth position. "3_1,0,2" gives map 3 and the
    // position 1,0,2.
    if (pieces.size() < 2)
        pieces = Common::StringToListString(Define::strPosBorn, '_');
    id_map = Common::ParseInt(pieces[0]);
    pos = Common::StringToVector3(pieces[1], ',');
}

std::string RoleInfo::PosInfoToString() const {
    return std::to_string(id_map) + "_" + Common::Vector3ToString(pos, ',');
}

void RoleInfo::UpdateAllMonsterInfo(const std::vector<MonsterData>* list) {
    if (list == nullptr)
        return;
    // The new collection is completed first, so the old monsters stay alive until the move below.
    std::vector<std::unique_ptr<MonsterInfo>> collection;
    for (const MonsterData& data : *list) {
        auto monster = std::make_unique<MonsterInfo>();
        monster->Init(this, data);
        collection.push_back(std::move(monster));
    }
    // Must precede the move, which destroys the monsters these entries point to.
    listFightMonsterInfo.clear();
    listMonsterInfo = std::move(collection);
    UpdateListFightMonsterInfo();
}

void RoleInfo::UpdateAnyMonsterInfo(const std::vector<MonsterData>& list) {
    for (const MonsterData& data : list) {
        // A record without a state part counts as not hidden.
        const bool hidden =
            data.state_data && data.state_data->state == static_cast<int32_t>(MonsterState::Hide);
        // A known monster is refilled in place, so its address and the pointers to it stay valid.
        // A hidden one is removed, or skipped if it was not held.
        const auto found = std::find_if(listMonsterInfo.rbegin(), listMonsterInfo.rend(),
                                        [&data](const auto& monster) { return monster->id == data.id; });
        if (found == listMonsterInfo.rend()) {
            if (hidden)
                continue;
            auto monster = std::make_unique<MonsterInfo>();
            monster->Init(this, data);
            listMonsterInfo.push_back(std::move(monster));
        } else if (hidden) {
            // The entries may point to the monster about to be erased. They are rebuilt once,
            // after the whole list has been handled.
            listFightMonsterInfo.clear();
            listMonsterInfo.erase(std::prev(found.base()));
        } else {
            (*found)->Init(this, data);
        }
    }
    UpdateListFightMonsterInfo();
}

void RoleInfo::UpdateListFightMonsterInfo() {
    listFightMonsterInfo.clear();
    for (const auto& monster : listMonsterInfo) {
        if (monster->state != MonsterState::Fight)
            continue;
        auto entry = std::make_unique<FightMonsterInfo>();
        entry->Init(monster.get(), monster->num_state);
        listFightMonsterInfo.push_back(std::move(entry));
    }
    UpdateShowMonsterInfo();
}

void RoleInfo::UpdateShowMonsterInfo() {
    MonsterInfo* lowest = nullptr;
    for (const auto& entry : listFightMonsterInfo) {
        const MonsterInfo* monster = entry->monsterInfo;
        // Only slots below kShowSlotLimit can be shown, and the lowest of them wins. If there is
        // none, the monster shown before stays as long as the collection still holds it.
        if (monster->num_state < kShowSlotLimit &&
            (lowest == nullptr || monster->num_state < lowest->num_state))
            lowest = entry->monsterInfo;
    }
    if (lowest != nullptr)
        showMonsterInfo = lowest;
    else if (!HoldsMonster(showMonsterInfo))
        showMonsterInfo = nullptr;
}

bool RoleInfo::HoldsMonster(const MonsterInfo* monster) const {
    // Compares addresses and never reads through the argument, because the monster may already
    // have been erased. Null is not found either.
    return std::any_of(listMonsterInfo.begin(), listMonsterInfo.end(),
                       [monster](const auto& held) { return held.get() == monster; });
}

void RoleInfo::SetNpcBlockId(int32_t id_npcBlock) {
    std::vector<int32_t> ids = Common::StringToListInt(listStrNpcBlockId, '_');
    // Each id is kept once: adding 7 to "4_9" gives "4_9_7", and adding 9 changes nothing.
    if (std::find(ids.begin(), ids.end(), id_npcBlock) != ids.end())
        return;
    ids.push_back(id_npcBlock);
    listStrNpcBlockId = Common::ListToString(ids, '_');
}

void RoleInfo::SetNpcInfo(const NpcInfoJsonItem& npcInfo, bool isPositive) {
    listFightingFMInfo.clear();
    const std::vector<std::string> entries = Common::StringToListString(npcInfo.listMonsterInfo, '|');
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto slot = static_cast<int32_t>(i);
        auto monster = std::make_unique<MonsterInfo>();
        // Ids count from 1 and slots from 0, so the first entry gets id -1 and slot 0. An entry
        // with too few numbers still takes its slot, with a monster left at its defaults.
        monster->Init(this, slot + 1, entries[i]);
        auto entry = std::make_unique<FightMonsterInfo>();
        // Ownership of the monster passes to the entry, as it belongs to no collection.
        entry->Init(std::move(monster), slot);
        entry->SetIsPositive(isPositive);
        entry->SetTeam(Team::Team_2);
        listFightingFMInfo.push_back(std::move(entry));
    }
}

void RoleInfo::SetArenaFightingInfo(const std::vector<FightMonsterData>& listFMata, Team t, bool isPositive) {
    listFightingFMInfo.clear();
    for (const FightMonsterData& record : listFMata) {
        auto entry = std::make_unique<FightMonsterInfo>();
        entry->Init(this, record);
        entry->SetIsPositive(isPositive);
        entry->SetTeam(t);
        listFightingFMInfo.push_back(std::move(entry));
    }
}

void RoleInfo::SetListFighting(const std::vector<std::unique_ptr<FightMonsterInfo>>& list, Team t,
                               bool isPositive) {
    // The list passed in must not be listFightingFMInfo itself, since it would be emptied before
    // it is read.
    listFightingFMInfo.clear();
    for (const auto& source : list) {
        // Side, team, position and choice are set on the clone, which leaves the source entry's
        // own settings alone.
        std::unique_ptr<FightMonsterInfo> entry = source->Clone();
        entry->SetIsPositive(isPositive);
        entry->SetTeam(t);
        // Every clone starts with the same position and choice, whatever the source had.
        entry->SetFightPos(0, true);
        entry->SetChoose(-1, "");
        listFightingFMInfo.push_back(std::move(entry));
    }
}

void RoleInfo::SetTeam(Team t) {
    for (const auto& entry : listFightingFMInfo)
        entry->SetTeam(t);
}

FightMonsterInfo* RoleInfo::GetHeadFMInfo() const {
    FightMonsterInfo* head = nullptr;
    for (const auto& entry : listFightingFMInfo) {
        if (entry->monsterInfo == nullptr || entry->monsterInfo->curHp <= 0)
            continue;
        // The lowest id_pos among living monsters leads, and on a tie the earlier entry stays. The
        // result is null when none is alive, and it is valid only until the line-up is next
        // filled.
        if (head == nullptr || entry->id_pos < head->id_pos)
            head = entry.get();
    }
    return head;
}
