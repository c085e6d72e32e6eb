/*
 * Checks the choices a role sends for a round or for replacing fallen monsters, and answers with
 * an empty text or the reason for refusal. CheckRound goes through the list once and passes each
 * choice to the check for its kind. Items spent and monsters switched in are tallied across the
 * list, so that choices valid one by one cannot together use more than the role has. Applying an
 * accepted list is left to the caller.
 */
#include "server/battle/BattleChoiceRules.h"

#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/MonsterInfo.h"
#include "state/SkillInfo.h"

#include <algorithm>
#include <charconv>

namespace {

std::string Named(const MonsterChooseData& choice, const std::string& why) {
    return "monster " + std::to_string(choice.id_monsterSql) + ", choice " +
           std::to_string(choice.id_choose) + ": " + why;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// The number must fill the text: "12" passes, while "", "12a" and " 12" fail. After a failure the
// value may still have been written, as with "12a", so it must not be used.
bool BattleChoiceRules::ParseWhole(std::string_view text, int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool BattleChoiceRules::IsEnemyDirected(int32_t targetType) {
    return targetType == static_cast<int32_t>(MonsterTargetType::Enemy_One) ||
           targetType == static_cast<int32_t>(MonsterTargetType::Enemy_All) ||
           targetType == static_cast<int32_t>(MonsterTargetType::Other);
}

bool BattleChoiceRules::CanUseSkill(const MonsterInfo& monster, int32_t skillId) {
    const auto& slots = monster.listSkillInfo;
    // While any slot has uses left, the fallback skill gets no special treatment and must itself
    // be in a slot with uses. Once none has, it is the only skill that passes.
    const bool anyUses = std::any_of(slots.begin(), slots.end(),
                                     [](const SkillInfo& slot) { return !slot.IsEmpty() && slot.curPP > 0; });
    if (!anyUses)
        return skillId == SkillInfo::kFallbackSkillId;
    return std::any_of(slots.begin(), slots.end(),
                       [skillId](const SkillInfo& slot) { return slot.id == skillId && slot.curPP > 0; });
}

int32_t BattleChoiceRules::EnemyStand(const BattleRoster::Entry& chooser) const {
    return BattleRoster::StandOf(BattleRoster::OtherSide(chooser.role->side));
}

std::string BattleChoiceRules::CheckRound(BattleRole& role,
                                          const std::vector<MonsterChooseData>& list) const {
    Spent spent;
    std::vector<int32_t> chosen;
    std::vector<int32_t> incoming;
    for (const MonsterChooseData& choice : list) {
        const BattleRoster::Entry chooser = m_Roster.FindMonster(choice.id_monsterSql);
        // Compares the role itself, not its side, so a role cannot choose for a partner's monster.
        if (!chooser || chooser.role != &role)
            return Named(choice, "not a monster of the role");
        if (chooser.fm->id_fightPos == 0 || chooser.fm->monsterInfo->IsDie())
            return Named(choice, "not a living monster on the field");
        if (Contains(chosen, choice.id_monsterSql))
            return Named(choice, "chosen twice");
        chosen.push_back(choice.id_monsterSql);
        if (std::string why = CheckOne(role, chooser, choice, spent, incoming); !why.empty())
            return Named(choice, why);
    }
    // The choices are known to be valid and distinct by now, so a living monster on the field
    // outside them is one the list left out. An empty list is refused as long as the role has such
    // a monster.
    const BattleRoster::Entry unchosen = m_Roster.FindOnField([&](const BattleRoster::Entry& entry) {
        return entry.role == &role && !entry.fm->monsterInfo->IsDie() &&
               !Contains(chosen, entry.fm->monsterInfo->id);
    });
    return unchosen ? "monster " + std::to_string(unchosen.fm->monsterInfo->id) + " has no choice" : "";
}

std::string BattleChoiceRules::CheckOne(BattleRole& role, const BattleRoster::Entry& chooser,
                                        const MonsterChooseData& choice, Spent& spent,
                                        std::vector<int32_t>& incoming) const {
    const std::string info = choice.info_choose.value_or("");
    // The code itself tells the kind of action: 20000 is still a skill and 20001 already an item.
    // A code outside both ranges must be one of the special ids below.
    if (IsSkillCode(choice.id_choose))
        return CheckSkill(chooser, choice);
    if (IsItemCode(choice.id_choose))
        return CheckItem(role, choice, spent);
    switch (choice.id_choose) {
    case static_cast<int32_t>(SpecialId::Catch):
        return CheckCatch(role, chooser, info, spent);
    case static_cast<int32_t>(SpecialId::SwitchMonster):
        return CheckSwitch(role, info, incoming);
    case static_cast<int32_t>(SpecialId::RunAway):
        return CanEscape(m_FightType) ? "" : "no escape from this battle";
    default:
        return "not an action";
    }
}

std::string BattleChoiceRules::CheckSkill(const BattleRoster::Entry& chooser,
                                          const MonsterChooseData& choice) const {
    const SkillInfoJsonItem* row = m_Roster.SkillRow(choice.id_choose);
    if (row == nullptr)
        return "no such skill";
    if (!CanUseSkill(*chooser.fm->monsterInfo, choice.id_choose))
        return "the monster has not this skill with uses left";
    const std::string info = choice.info_choose.value_or("");
    int32_t target = 0;
    const bool aimsAtEnemy = ParseWhole(info, target) && target == EnemyStand(chooser);
    // The automatic mode aims every skill at the enemy, so an own-side skill may carry its stand too.
    if (IsEnemyDirected(row->targetType) ? !aimsAtEnemy : !(info.empty() || aimsAtEnemy))
        return "the target is not the enemy's stand";
    return "";
}

std::string BattleChoiceRules::CheckCatch(BattleRole& role, const BattleRoster::Entry& chooser,
                                          const std::string& info, Spent& spent) const {
    if (!CanCatch(m_FightType))
        return "no catching in this battle";
    // The text holds the target position and the card id: "5_20007" gives target 5 and card 20007.
    const std::vector<std::string> pieces = Common::StringToListString(info, '_');
    int32_t target = 0;
    int32_t card = 0;
    if (pieces.size() != 2 || !ParseWhole(pieces[0], target) || !ParseWhole(pieces[1], card))
        return "malformed catch";
    const BattleRoster::Entry enemy = m_Roster.AtFightPos(target);
    if (target != EnemyStand(chooser) || !enemy || enemy.fm->monsterInfo->IsDie())
        return "no enemy to catch there";
    const ItemInfoJsonItem* row = m_Tables.GetItemInfoJsonItemById(card);
    if (row == nullptr || row->itemType != static_cast<int32_t>(ItemType::sealcard))
        return "not a seal card";
    // Compares the old tally, then raises it. With 2 cards owned, the first two catches see 0 and
    // 1 and pass, and the third sees 2 and is refused. CheckItem counts the same way.
    if (role.ItemCount(card) <= spent[card]++)
        return "no seal card left";
    return "";
}

std::string BattleChoiceRules::CheckSwitch(BattleRole& role, const std::string& info,
                                           std::vector<int32_t>& incoming) const {
    int32_t id = 0;
    if (!ParseWhole(info, id))
        return "malformed switch";
    const BattleRoster::Entry next = m_Roster.FindMonster(id);
    // The incoming list keeps one waiting monster from being sent in for two others.
    if (!next || next.role != &role || !next.fm->IsWaitToFight() || Contains(incoming, id))
        return "not a waiting living monster of the role";
    incoming.push_back(id);
    return "";
}

std::string BattleChoiceRules::CheckItem(BattleRole& role, const MonsterChooseData& choice,
                                         Spent& spent) const {
    const ItemInfoJsonItem* row = m_Tables.GetItemInfoJsonItemById(choice.id_choose);
    if (row == nullptr || row->itemType != static_cast<int32_t>(ItemType::monster_hp))
        return "not an item for battle";
    int32_t id = 0;
    // A text that is no number gives an empty entry, which the next check refuses just like an
    // unknown id.
    const BattleRoster::Entry receiver =
        ParseWhole(choice.info_choose.value_or(""), id) ? m_Roster.FindMonster(id) : BattleRoster::Entry{};
    if (!receiver || receiver.role != &role || receiver.fm->monsterInfo->IsDie())
        return "not a living monster of the role";
    if (role.ItemCount(choice.id_choose) <= spent[choice.id_choose]++)
        return "the role owns none";
    return "";
}

std::string BattleChoiceRules::CheckReplacements(BattleRole& role,
                                                 const std::vector<MonsterChooseData>& list) const {
    std::vector<int32_t> fallen;
    std::vector<int32_t> incoming;
    for (const MonsterChooseData& choice : list) {
        const BattleRoster::Entry entry = m_Roster.FindMonster(choice.id_monsterSql);
        if (!entry || entry.role != &role || entry.fm->id_fightPos == 0 || !entry.fm->monsterInfo->IsDie())
            return Named(choice, "not a fallen monster of the role on the field");
        // A switch is the only action allowed here, and a fallen monster may be named once.
        if (choice.id_choose != static_cast<int32_t>(SpecialId::SwitchMonster) ||
            Contains(fallen, choice.id_monsterSql))
            return Named(choice, "not one replacement");
        fallen.push_back(choice.id_monsterSql);
        if (std::string why = CheckSwitch(role, choice.info_choose.value_or(""), incoming); !why.empty())
            return Named(choice, why);
    }
    // Monsters just named as replacements are still counted as waiting, because nothing has been
    // moved yet.
    int32_t waiting = 0;
    for (const auto& fm : role.info->listFightingFMInfo)
        waiting += fm->IsWaitToFight() ? 1 : 0;
    int32_t needing = 0;
    m_Roster.ForEachOnField([&](const BattleRoster::Entry& entry) {
        needing += entry.role == &role && entry.fm->monsterInfo->IsDie() ? 1 : 0;
    });
    // The smaller count is how many replacements are due: with 2 fallen and 1 waiting, one is
    // enough. With none fallen or none waiting, an empty list passes.
    if (static_cast<int32_t>(fallen.size()) < std::min(waiting, needing))
        return "a fallen monster has no replacement";
    return "";
}
