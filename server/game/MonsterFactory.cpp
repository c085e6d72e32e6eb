/*
 * Builds and recomputes monster records by loading them into a temporary MonsterInfo, which holds
 * the stat rules, and copying back what is needed. Functions that change what maximum hit points
 * depend on should go through KeepHpAcross, as Reroll does.
 */
#include "server/game/MonsterFactory.h"

#include "config/JsonModule.h"
#include "state/MonsterInfo.h"

#include <algorithm>

namespace server {

MonsterData MonsterFactory::Make(int32_t species, int32_t roleId, int32_t level, int32_t stars,
                                 MonsterRandomAttrType valuesRule) {
    MonsterInfo built;
    built.Init(nullptr, 0, species, level, stars, valuesRule, 0);
    MonsterData monster = built.GetMonsterData();
    monster.id = 0;
    monster.id_info = roleId;
    MonsterStateData state;
    state.state = static_cast<int32_t>(MonsterState::Nomal);
    state.num = 0;
    monster.state_data = state;
    SetStars(monster, stars);
    return monster;
}

void MonsterFactory::SetStars(MonsterData& monster, int32_t stars) {
    monster.id_quality = stars;
    const MonsterStarInfoJsonItem* row = JsonModule::Instance()->GetMonsterStarInfoJsonItemByStar(stars);
    // Stars without a table row give an empty reward text.
    monster.decReward = row ? row->decompose : "";
}

std::vector<ItemInfo> MonsterFactory::DecomposeReward(const MonsterData& monster) {
    // Works on a copy, so the reward follows the current star table while the caller's record
    // keeps its stored text.
    MonsterData priced = monster;
    SetStars(priced, monster.id_quality);
    MonsterInfo built;
    built.Init(nullptr, priced);
    return built.GetDecomposReward();
}

int32_t MonsterFactory::MaxHp(const MonsterData& monster) {
    MonsterInfo built;
    built.Init(nullptr, monster);
    return built.maxHp;
}

void MonsterFactory::Reroll(MonsterData& monster) {
    KeepHpAcross(monster, [](MonsterData& changed) {
        MonsterInfo built;
        built.Init(nullptr, changed);
        built.CreateAttr(MonsterRandomAttrType::AdSwitch);
        changed.attribute = built.attr;
    });
}

bool MonsterFactory::CanLearn(const MonsterData& monster, int32_t skillId) {
    MonsterInfo built;
    built.Init(nullptr, monster);
    return std::ranges::any_of(built.listLevelSkill, [&](const LevelSkill& skill) {
        // A skill learned at level 10 counts from level 10 on.
        return skill.id == skillId && skill.level <= monster.level;
    });
}

void MonsterFactory::KeepHpAcross(MonsterData& monster, const std::function<void(MonsterData&)>& change) {
    int32_t before = MaxHp(monster);
    // Decided before the change, while the old maximum is known; -1 also stands for full. With a
    // maximum going from 40 to 50, 40 becomes 50 and 30 stays 30; if it fell to 25, 30 would
    // become 25.
    bool full = monster.curHp == -1 || monster.curHp >= before;
    change(monster);
    int32_t after = MaxHp(monster);
    monster.curHp = full ? after : std::min(monster.curHp, after);
}

void MonsterFactory::Heal(MonsterData& monster) {
    monster.curHp = MaxHp(monster);
    monster.listAbState.clear();
}

} // namespace server
