/*
 * Builds both sides of a battle from its setup and answers the lookups the engine makes on them.
 * Building copies each role's data into a battle role, creates its monsters in list order, checks
 * that the side can fight, and finally puts one monster per side on its stand. After that,
 * searches walk sides, roles and monsters in that same order, so "first" has one meaning
 * throughout. The picture sent to players is written from the same walk.
 */
#include "server/battle/BattleRoster.h"

#include "base/Log.h"

#include <set>
#include <utility>

bool BattleRoster::Build(const BattleSetup& setup, bool restoreFully) {
    // One set covers both sides, because FindMonster searches by monster id alone and would
    // otherwise return whichever came first.
    std::set<int32_t> ids;
    for (int32_t side = 0; side < 2; ++side) {
        if (setup.sides[side].empty()) {
            Log::Error("battle " + std::to_string(setup.id_fight) + ": a side has no role");
            return false;
        }
        for (const BattleRoleSetup& role : setup.sides[side]) {
            for (const MonsterData& monster : role.monsters) {
                if (!ids.insert(monster.id).second) {
                    Log::Error("battle " + std::to_string(setup.id_fight) + ": two monsters share the id " +
                               std::to_string(monster.id));
                    return false;
                }
            }
            AddRole(side, role, restoreFully);
        }
        // Checked after the side's roles are added, so the monsters are judged as they stand after
        // any restore. A side whose roles bring no monsters at all fails here too.
        if (IsSideOut(side)) {
            Log::Error("battle " + std::to_string(setup.id_fight) + ": a side has no monster able to fight");
            return false;
        }
    }
    // Each side's first role sends its first living monster onto the side's stand.
    for (int32_t side = 0; side < 2; ++side) {
        if (FightMonsterInfo* head = m_Sides[side].front().info->GetHeadFMInfo())
            head->SetFightPos(StandOf(side), false);
    }
    return true;
}

void BattleRoster::AddRole(int32_t side, const BattleRoleSetup& setup, bool restoreFully) {
    BattleRole& role = m_Sides[side].emplace_back();
    role.id_info = setup.id_info;
    role.side = side;
    role.isServerControlled = setup.isServerControlled;
    role.items = setup.items;
    role.info->userName = setup.userName;
    for (size_t slot = 0; slot < setup.monsters.size(); ++slot) {
        auto monster = std::make_unique<MonsterInfo>();
        // The monster is given the RoleInfo, not the BattleRole: adding another role can move the
        // BattleRole within its vector, while the RoleInfo stays at its own heap address.
        monster->Init(role.info.get(), setup.monsters[slot]);
        if (restoreFully)
            monster->BeFull();
        auto entry = std::make_unique<FightMonsterInfo>();
        // The list index becomes the entry's number, so it follows the order of the setup's
        // monsters.
        entry->Init(std::move(monster), static_cast<int32_t>(slot));
        entry->SetTeam(side == 0 ? Team::Team_1 : Team::Team_2);
        entry->SetIsPositive(side == 0);
        role.info->listFightingFMInfo.push_back(std::move(entry));
    }
}

BattleRole* BattleRoster::FindRole(int32_t id_info) {
    // Casting const away is sound here because this overload runs on a non-const roster.
    return const_cast<BattleRole*>(std::as_const(*this).FindRole(id_info));
}

const BattleRole* BattleRoster::FindRole(int32_t id_info) const {
    for (const auto& side : m_Sides) {
        for (const BattleRole& role : side) {
            // Roles the server plays are passed over even when the id matches, so a lookup by role
            // id yields only a player's role.
            if (role.id_info == id_info && !role.isServerControlled)
                return &role;
        }
    }
    return nullptr;
}

// Covers waiting and fallen monsters as well as those on the field; the entry is empty when the id
// is unknown.
BattleRoster::Entry BattleRoster::FindMonster(int32_t id_monsterSql) {
    for (auto& side : m_Sides) {
        for (BattleRole& role : side) {
            for (auto& fm : role.info->listFightingFMInfo) {
                if (fm->monsterInfo->id == id_monsterSql)
                    return {&role, fm.get()};
            }
        }
    }
    return {};
}

// Position 0 means off the field and is skipped by FindOnField, so asking for 0 gives an empty
// entry.
BattleRoster::Entry BattleRoster::AtFightPos(int32_t id_fightPos) {
    return FindOnField([id_fightPos](const Entry& entry) { return entry.fm->id_fightPos == id_fightPos; });
}

// Waiting monsters count too, so a side whose monster on the stand has fallen is not out while
// another one lives.
bool BattleRoster::IsSideOut(int32_t side) const {
    for (const BattleRole& role : m_Sides[side]) {
        for (const auto& fm : role.info->listFightingFMInfo) {
            if (!fm->monsterInfo->IsDie())
                return false;
        }
    }
    return true;
}

FightMonsterInfo* BattleRoster::NextCanFight(BattleRole& role) {
    for (auto& fm : role.info->listFightingFMInfo) {
        if (fm->IsWaitToFight())
            return fm.get();
    }
    return nullptr;
}

FightData BattleRoster::GetFightData(int32_t id_fight, FightType fightType, FightState state,
                                     int32_t curRound) const {
    FightData data;
    data.id_fight = id_fight;
    data.fightType = static_cast<int32_t>(fightType);
    data.curFightState = static_cast<int32_t>(state);
    data.curRound = curRound;
    data.listTeamData.reserve(m_Sides.size());
    // Runs on across roles and sides, giving each monster its own cache slot: with three monsters
    // on side 0, side 1 starts at 3. A monster keeps its slot from picture to picture only while
    // the lists keep their order and length.
    size_t slot = 0;
    for (const auto& side : m_Sides) {
        FightTeamData& team = data.listTeamData.emplace_back();
        team.listFRData.reserve(side.size());
        for (const BattleRole& role : side) {
            FightRoleData& roleData = team.listFRData.emplace_back();
            roleData.userName = role.info->userName;
            roleData.listFMData.reserve(role.info->listFightingFMInfo.size());
            for (const auto& fm : role.info->listFightingFMInfo) {
                FightMonsterData& fmData = roleData.listFMData.emplace_back();
                fmData.id_monsterSql = fm->monsterInfo->id;
                fmData.fightMonsterData = m_Texts.TextOf(slot++, *fm);
            }
        }
    }
    return data;
}
