/*
 * Picks a server-played role's moves and returns them as the same choice records a player's
 * message carries. Both choosers walk the field, keep only the entries of the given role, and
 * split them by state: living monsters get a skill for the round, fallen ones get a replacement.
 * The roster is only read here, so a choice takes effect when the engine acts on it.
 */
#include "server/battle/BattleOpponent.h"

#include "server/battle/BattleChoiceRules.h"
#include "server/battle/BattleDamage.h"

#include "config/SkillInfoJson.h"
#include "state/MonsterInfo.h"
#include "state/SkillInfo.h"

#include <algorithm>

int32_t BattleOpponent::BestSkill(BattleRoster& roster, const MonsterInfo& attacker,
                                  const MonsterInfo* enemy) {
    int32_t best = SkillInfo::kFallbackSkillId;
    // Starts below zero so that a usable skill worth 0 damage still replaces the fallback. With no
    // enemy each skill scores 0, and the first usable slot wins.
    int32_t bestDamage = -1;
    for (const SkillInfo& slot : attacker.listSkillInfo) {
        // An empty slot is never looked up: the table would log its id -1 every round.
        if (slot.IsEmpty() || slot.curPP <= 0)
            continue;
        const SkillInfoJsonItem* row = roster.SkillRow(slot.id);
        if (row == nullptr)
            continue;
        const int32_t damage = enemy == nullptr ? 0
                                                : BattleDamage::Compute(attacker, *enemy, *row,
                                                                        BattleDamage::kRandomMiddle, false);
        // Strictly greater keeps the earlier slot on a tie: damages 0, 40, 40 pick the second
        // slot.
        if (damage > bestDamage) {
            best = slot.id;
            bestDamage = damage;
        }
    }
    return best;
}

std::vector<MonsterChooseData> BattleOpponent::ChooseRound(BattleRoster& roster, BattleRole& role) {
    std::vector<MonsterChooseData> choices;
    const int32_t enemyStand = BattleRoster::StandOf(BattleRoster::OtherSide(role.side));
    const BattleRoster::Entry enemy = roster.AtFightPos(enemyStand);
    roster.ForEachOnField([&](const BattleRoster::Entry& entry) {
        if (entry.role != &role || entry.fm->monsterInfo->IsDie())
            return;
        MonsterChooseData& choice = choices.emplace_back();
        choice.id_monsterSql = entry.fm->monsterInfo->id;
        choice.id_choose = BestSkill(roster, *entry.fm->monsterInfo, enemy ? enemy.fm->monsterInfo : nullptr);
        choice.info_choose = std::to_string(enemyStand);
    });
    return choices;
}

std::vector<MonsterChooseData> BattleOpponent::ChooseReplacements(BattleRoster& roster, BattleRole& role) {
    std::vector<MonsterChooseData> choices;
    // Picking a monster does not change its waiting state, so without this list two fallen
    // monsters would name the same replacement.
    std::vector<FightMonsterInfo*> taken;
    roster.ForEachOnField([&](const BattleRoster::Entry& entry) {
        if (entry.role != &role || !entry.fm->monsterInfo->IsDie())
            return;
        FightMonsterInfo* next = nullptr;
        for (auto& fm : role.info->listFightingFMInfo) {
            if (fm->IsWaitToFight() && std::find(taken.begin(), taken.end(), fm.get()) == taken.end()) {
                next = fm.get();
                break;
            }
        }
        // With no waiting monster left, none is found for the fallen ones after this either.
        if (next == nullptr)
            return;
        taken.push_back(next);
        MonsterChooseData& choice = choices.emplace_back();
        // The record is keyed by the fallen monster; the one coming in travels as text in
        // info_choose.
        choice.id_monsterSql = entry.fm->monsterInfo->id;
        choice.id_choose = static_cast<int32_t>(SpecialId::SwitchMonster);
        choice.info_choose = std::to_string(next->monsterInfo->id);
    });
    return choices;
}
