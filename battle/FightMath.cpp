/*
 * Answers questions about the teams, their monsters and the field by linear searches, and writes
 * choices into a monster through SetChoose. The class has no fields of its own: callers pass in
 * the teams or the field list. GetListCurFMInfo makes a field list of the kind GetOneCurEnemy
 * searches for AutoChoose and SkillArgument. The lookups return borrowed pointers, null when
 * nothing fits.
 */
#include "battle/FightMath.h"

#include "config/SkillInfoJson.h"
#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"

void FightMath::FightMonsterBeFull(const TeamList& listRoleInfo) const {
    for (RoleInfo* role : listRoleInfo)
        for (const auto& entry : role->listFightingFMInfo)
            if (entry->monsterInfo)
                entry->monsterInfo->BeFull();
}

std::vector<FightMonsterInfo*> FightMath::GetListCurFMInfo(FightType,
                                                           const std::vector<TeamList>& listTeam) const {
    std::vector<FightMonsterInfo*> list;
    for (const TeamList& team : listTeam) {
        // Only a team's first role is asked for its head. A team with no role or no head adds
        // nothing, so the list can be shorter than listTeam and an index in it is not a team
        // number.
        FightMonsterInfo* head = team.empty() ? nullptr : team.front()->GetHeadFMInfo();
        if (!head)
            continue;
        // Writes to the monster itself, not just to the list: a positive orientation gives stand
        // 1, otherwise -1.
        head->id_fightPos = head->isPositive ? 1 : -1;
        list.push_back(head);
    }
    return list;
}

FightMonsterInfo* FightMath::GetFMInfoById(const std::vector<TeamList>& listTeam,
                                           int32_t id_monsterSql) const {
    for (const TeamList& team : listTeam)
        for (RoleInfo* role : team)
            for (const auto& entry : role->listFightingFMInfo)
                if (entry->monsterInfo && entry->monsterInfo->id == id_monsterSql)
                    return entry.get();
    return nullptr;
}

FightMonsterInfo* FightMath::GetOneCurEnemy(const std::vector<FightMonsterInfo*>& listCurFMInfo,
                                            Team ourTeam) const {
    // The first entry of another team wins. Entries are read without a null check, so the list
    // must hold no null.
    for (FightMonsterInfo* entry : listCurFMInfo)
        if (entry->team != ourTeam)
            return entry;
    return nullptr;
}

FightMonsterInfo* FightMath::GetNextCanFightMonster(const RoleInfo& roleInfo) const {
    // Roster order decides who comes next.
    for (const auto& entry : roleInfo.listFightingFMInfo)
        if (entry->monsterInfo && entry->IsWaitToFight())
            return entry.get();
    return nullptr;
}

void FightMath::ChooseSkill(FightMonsterInfo& fmInfo, const SkillInfoJsonItem& skillInfo,
                            const std::string& info) const {
    fmInfo.SetChoose(skillInfo.id, info);
}

bool FightMath::AutoChoose(FightMonsterInfo& fmInfo,
                           const std::vector<FightMonsterInfo*>& listCurFMInfo) const {
    const FightMonsterInfo* enemy = GetOneCurEnemy(listCurFMInfo, fmInfo.team);
    if (!enemy || !fmInfo.monsterInfo)
        return false;
    const SkillInfo skill = fmInfo.monsterInfo->GetAttSkillInfo(*enemy);
    // The argument is the enemy's stand as text, so an enemy on stand -1 gives "-1".
    fmInfo.SetChoose(skill.id, std::to_string(enemy->id_fightPos));
    return true;
}

std::string FightMath::SkillArgument(const SkillInfoJsonItem& skillInfo,
                                     const std::vector<FightMonsterInfo*>& listCurFMInfo,
                                     Team ourTeam) const {
    const auto target = static_cast<MonsterTargetType>(skillInfo.targetType);
    if (target != MonsterTargetType::Enemy_One && target != MonsterTargetType::Enemy_All &&
        target != MonsterTargetType::Other)
        return "";
    const FightMonsterInfo* enemy = GetOneCurEnemy(listCurFMInfo, ourTeam);
    return enemy ? std::to_string(enemy->id_fightPos) : "";
}
