#pragma once

#include "base/TSingleton.h"
#include "state/Define.h"

#include <cstdint>
#include <string>
#include <vector>

class FightMonsterInfo;
class RoleInfo;
struct SkillInfoJsonItem;

// The client's battle rules: the automatic action and replacement, the field of a provisional
// picture and the lookups over the roster that the controller, the playback and the screens share.
class FightMath : public TSingleton<FightMath> {
public:
    using TeamList = std::vector<RoleInfo*>;

    void FightMonsterBeFull(const TeamList& listRoleInfo) const;
    // [head of team 0, head of team 1], each put on the stand of its orientation.
    std::vector<FightMonsterInfo*> GetListCurFMInfo(FightType fightType,
                                                    const std::vector<TeamList>& listTeam) const;
    FightMonsterInfo* GetFMInfoById(const std::vector<TeamList>& listTeam, int32_t id_monsterSql) const;
    FightMonsterInfo* GetOneCurEnemy(const std::vector<FightMonsterInfo*>& listCurFMInfo, Team ourTeam) const;
    FightMonsterInfo* GetNextCanFightMonster(const RoleInfo& roleInfo) const;
    void ChooseSkill(FightMonsterInfo& fmInfo, const SkillInfoJsonItem& skillInfo,
                     const std::string& info) const;

    // The automatic action: the best attacking skill aimed at the enemy, whatever its target type.
    // False (nothing chosen) with no enemy on the field.
    bool AutoChoose(FightMonsterInfo& fmInfo, const std::vector<FightMonsterInfo*>& listCurFMInfo) const;
    // The argument of a hand-picked skill: the enemy's stand for enemy-directed skills, "" otherwise.
    std::string SkillArgument(const SkillInfoJsonItem& skillInfo,
                              const std::vector<FightMonsterInfo*>& listCurFMInfo, Team ourTeam) const;
};
