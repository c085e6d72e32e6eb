/*
 * Plays one round of battle from the choices both sides hold: they are sorted into actions, played
 * one by one until something decides the battle, and followed by the poison and burn losses.
 * Targets are looked up in the roster when an action runs, so a switch or a faint earlier in the
 * round changes what later actions meet. Monsters and roles are changed in place, while the record
 * texts and the escape or catch gather in m_Outcome. Resolve moves that member out but its
 * pointers stay set, so an object serves one round. The draws share one generator, which makes
 * their order part of the result.
 */
#include "server/battle/BattleRound.h"

#include "battle/BattleRecord.h"
#include "server/battle/BattleChoiceRules.h"
#include "server/battle/BattleDamage.h"

#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/MonsterInfo.h"
#include "state/SkillInfo.h"

#include <algorithm>
#include <cmath>

namespace {

// These numbers are sort keys: Order puts lower groups first, so renumbering them changes which
// kind of action is played earlier.
constexpr int32_t kGroupRunAway = 0;
constexpr int32_t kGroupSwitch = 1;
constexpr int32_t kGroupItem = 2;
constexpr int32_t kGroupCatch = 3;
constexpr int32_t kGroupSkill = 4;

constexpr int32_t kThawChance = 20;
constexpr int32_t kSelfHitChance = 50;
constexpr int32_t kNumbFailChance = 25;
// A skill whose attType has this value skips the damage step in PlaySkill and can only bring a
// state.
constexpr int32_t kStateSkill = 3;

constexpr int32_t Id(MonsterAbState state) {
    return static_cast<int32_t>(state);
}

// The result points into listAbState, which lets callers count num down in place; don't use it
// after ChangeAbState, which may alter the list.
MonsterAbStateData* FindState(MonsterInfo& monster, MonsterAbState state) {
    for (MonsterAbStateData& held : monster.listAbState) {
        if (held.id == Id(state))
            return &held;
    }
    return nullptr;
}

void RemoveState(MonsterInfo& monster, MonsterAbState state) {
    MonsterAbStateData data;
    data.id = Id(state);
    monster.ChangeAbState(data, false);
}

// Depends on the enum's order: a state numbered between Poisoning and Ice joins the group of which
// a monster holds at most one.
bool IsMajor(int32_t id) {
    return id >= Id(MonsterAbState::Poisoning) && id <= Id(MonsterAbState::Ice);
}

// Refuses ids outside 1 to Confusion, a state already held, and a second major state: a monster in
// Ice cannot take Poisoning as well.
bool CanTakeState(const MonsterInfo& monster, int32_t id) {
    const auto& held = monster.listAbState;
    if (id <= 0 || id > Id(MonsterAbState::Confusion))
        return false;
    if (std::any_of(held.begin(), held.end(), [id](const MonsterAbStateData& s) { return s.id == id; }))
        return false;
    return !IsMajor(id) ||
           std::none_of(held.begin(), held.end(), [](const MonsterAbStateData& s) { return IsMajor(s.id); });
}

// Hit points taken, never more than the monster has, at least 1 from a living monster.
int32_t TakeHp(MonsterInfo& monster, int32_t amount) {
    // An amount of 0, such as 15 / 16 for a small monster, becomes 1, and an amount of 10 against
    // 3 remaining points becomes 3. The record gets this real loss, not the amount asked for.
    const int32_t taken = std::min(std::max(amount, 1), monster.curHp);
    monster.ChangeCurHp(-taken);
    return taken;
}

// Codes that match no other test fall into the catch group, where PlayCatch parses the choice's
// text, so codes have to be checked when they are chosen.
int32_t GroupOf(int32_t code) {
    if (BattleChoiceRules::IsSkillCode(code))
        return kGroupSkill;
    if (BattleChoiceRules::IsItemCode(code))
        return kGroupItem;
    switch (code) {
    case static_cast<int32_t>(SpecialId::RunAway):
        return kGroupRunAway;
    case static_cast<int32_t>(SpecialId::SwitchMonster):
        return kGroupSwitch;
    default:
        return kGroupCatch;
    }
}

} // namespace

bool BattleRound::IsDecided() const {
    return m_Outcome.escaper != nullptr || m_Outcome.caught != nullptr || m_Roster.IsSideOut(0) ||
           m_Roster.IsSideOut(1);
}

// Group and speed are copied here, so a speed that changes during the round does not reorder the
// actions still to come.
std::vector<BattleRound::Action> BattleRound::Order() {
    std::vector<Action> actions;
    for (auto& side : m_Roster.Sides()) {
        for (BattleRole& role : side) {
            for (const MonsterChooseData& choice : role.choices) {
                Action& action = actions.emplace_back();
                action.role = &role;
                action.actor = m_Roster.FindMonster(choice.id_monsterSql).fm;
                action.choice = &choice;
                action.group = GroupOf(choice.id_choose);
                action.speed = action.actor->monsterInfo->speed;
                // Drawn once per action and stored, because std::sort needs a comparison that
                // gives the same answer each time; drawing inside it would break that.
                action.tiebreak = m_Random.NextBelow(1 << 30);
            }
        }
    }
    // A switch at speed 10 goes before a skill at speed 90; between two skills, 90 goes before 10.
    std::sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.speed != b.speed)
            return a.speed > b.speed;
        return a.tiebreak < b.tiebreak;
    });
    return actions;
}

RoundOutcome BattleRound::Resolve() {
    for (const Action& action : Order()) {
        if (IsDecided())
            break;
        // An earlier action may have felled this actor or taken it off the field, where its stand
        // is 0; its choice then lapses.
        if (action.actor->id_fightPos == 0 || action.actor->monsterInfo->IsDie())
            continue;
        Play(action);
    }
    if (!IsDecided())
        EndOfRound();
    return std::move(m_Outcome);
}

void BattleRound::Play(const Action& action) {
    switch (action.group) {
    case kGroupRunAway:
        return PlayRunAway(action);
    case kGroupSwitch:
        return PlaySwitch(action);
    case kGroupItem:
        return PlayItem(action);
    case kGroupCatch:
        return PlayCatch(action);
    default:
        return PlaySkill(action);
    }
}

void BattleRound::PlayRunAway(const Action& action) {
    const BattleRoster::Entry enemy =
        m_Roster.AtFightPos(BattleRoster::StandOf(BattleRoster::OtherSide(action.role->side)));
    const auto mine = static_cast<int32_t>(action.actor->monsterInfo->speed);
    const auto theirs = enemy ? std::max(1, static_cast<int32_t>(enemy.fm->monsterInfo->speed)) : 1;
    // Speed 60 against 40 after one failed attempt gives 50 + 25 * 20 / 40 + 10 = 72, the division
    // dropping the half. Multiplying first keeps small differences from vanishing, and theirs is
    // at least 1, so the division is defined even without an enemy.
    const int32_t chance =
        std::clamp(50 + 25 * (mine - theirs) / theirs + 10 * action.role->failedEscapes, 10, 100);
    const bool escaped = m_Random.Percent(chance);
    if (escaped)
        m_Outcome.escaper = action.role;
    else
        ++action.role->failedEscapes;
    Record(BattleRecord::RunAway(action.actor->monsterInfo->id, escaped));
}

void BattleRound::PlaySwitch(const Action& action) {
    BattleRoster::Entry incoming =
        m_Roster.FindMonster(Common::ParseInt(action.choice->info_choose.value_or("")));
    // Read before the actor leaves the field, as the incoming monster takes over this stand.
    // Skills played later find their target by stand and so hit the newcomer.
    const int32_t stand = action.actor->id_fightPos;
    action.actor->SetFightPos(0, true);
    incoming.fm->SetFightPos(stand, false);
    Record(BattleRecord::Switch(action.actor->monsterInfo->id, incoming.fm->monsterInfo->id));
}

void BattleRound::PlayItem(const Action& action) {
    const ItemInfoJsonItem* row = m_Tables.GetItemInfoJsonItemById(action.choice->id_choose);
    BattleRoster::Entry receiver =
        m_Roster.FindMonster(Common::ParseInt(action.choice->info_choose.value_or("")));
    // Tested before SpendItem, so an item without a row or meant for a fainted monster is not used
    // up.
    if (row == nullptr || receiver.fm->monsterInfo->IsDie())
        return;
    action.role->SpendItem(row->id);
    receiver.fm->monsterInfo->ChangeCurHp(static_cast<int32_t>(row->value));
    Record(BattleRecord::Item(action.actor->monsterInfo->id, row->id, receiver.fm->monsterInfo->id));
}

void BattleRound::PlayCatch(const Action& action) {
    // Checked as "stand_card" when chosen.
    const std::vector<int32_t> pieces = Common::StringToListInt(action.choice->info_choose, '_');
    const int32_t stand = pieces.at(0);
    const int32_t card = pieces.at(1);
    const ItemInfoJsonItem* row = m_Tables.GetItemInfoJsonItemById(card);
    BattleRoster::Entry target = m_Roster.AtFightPos(stand);
    // With no living monster on the stand the card is kept and nothing is recorded.
    if (row == nullptr || !target || target.fm->monsterInfo->IsDie())
        return;
    action.role->SpendItem(card);
    const MonsterInfo& monster = *target.fm->monsterInfo;
    const float strength = row->value > 0 ? row->value : 1.0f;
    const float maxHp = static_cast<float>(std::max(monster.maxHp, 1));
    // At strength 1 and 90 maximum points, a full monster gives (270 - 180) / 270, about 0.33, and
    // one at 30 points gives (270 - 60) / 270, about 0.78. The draw below compares in thousandths.
    const float chance =
        std::clamp(strength * (3 * maxHp - 2 * static_cast<float>(monster.curHp)) / (3 * maxHp), 0.0f, 1.0f);
    const bool caught = m_Random.NextBelow(1000) < static_cast<int32_t>(chance * 1000);
    if (caught) {
        m_Outcome.catcher = action.role;
        // Setting this makes IsDecided true, so the skills and the end-of-round losses no longer
        // run.
        m_Outcome.caught = target.fm;
    }
    Record(BattleRecord::Catch(action.actor->monsterInfo->id, stand, caught));
}

// The states are tested in a fixed order and a monster may hold several: one that wakes or thaws
// goes on to the next test and may still act this turn. PlaySkill calls this before it takes PP,
// so a lost turn costs none.
bool BattleRound::MayUseSkill(FightMonsterInfo& actor) {
    MonsterInfo& monster = *actor.monsterInfo;
    const int32_t id = monster.id;
    if (MonsterAbStateData* sleep = FindState(monster, MonsterAbState::Sleep)) {
        if (sleep->num > 0) {
            // Records the turns left before counting down: a sleep of 2 records 2, then 1, and on
            // the third turn the monster wakes and may act.
            Record(BattleRecord::AbState(id, sleep->id, sleep->num--));
            return false;
        }
        RemoveState(monster, MonsterAbState::Sleep);
        // Uses the enum and not sleep->id, as the pointer may be stale after the removal. A number
        // of 0 tells that the state ended.
        Record(BattleRecord::AbState(id, Id(MonsterAbState::Sleep), 0));
    }
    if (FindState(monster, MonsterAbState::Ice) != nullptr) {
        const bool thawed = m_Random.Percent(kThawChance);
        Record(BattleRecord::AbState(id, Id(MonsterAbState::Ice), thawed ? 0 : 1));
        if (!thawed)
            return false;
        RemoveState(monster, MonsterAbState::Ice);
    }
    if (MonsterAbStateData* confusion = FindState(monster, MonsterAbState::Confusion)) {
        if (confusion->num <= 0) {
            RemoveState(monster, MonsterAbState::Confusion);
            Record(BattleRecord::AbState(id, Id(MonsterAbState::Confusion), 0));
        } else {
            // Counted down whether or not the monster hits itself, so the state ends after a fixed
            // number of tries. The record carries the points lost, or -1 when the monster acts
            // despite the confusion.
            --confusion->num;
            if (m_Random.Percent(kSelfHitChance)) {
                Record(BattleRecord::AbState(id, Id(MonsterAbState::Confusion),
                                             TakeHp(monster, monster.maxHp / 8)));
                return false;
            }
            Record(BattleRecord::AbState(id, Id(MonsterAbState::Confusion), -1));
        }
    }
    // Numbness is not counted down or removed here; it is drawn for again on each skill.
    if (FindState(monster, MonsterAbState::Numb) != nullptr && m_Random.Percent(kNumbFailChance)) {
        Record(BattleRecord::AbState(id, Id(MonsterAbState::Numb), 1));
        return false;
    }
    return true;
}

void BattleRound::PlaySkill(const Action& action) {
    FightMonsterInfo& actor = *action.actor;
    MonsterInfo& attacker = *actor.monsterInfo;
    const int32_t skillId = action.choice->id_choose;
    const SkillInfoJsonItem* row = m_Roster.SkillRow(skillId);
    // The row is tested first, so a skill without one does not use up a turn of sleep or
    // confusion.
    if (row == nullptr || !MayUseSkill(actor))
        return;
    // PP is taken before the target and the hit are settled, so a miss costs it too.
    for (SkillInfo& slot : attacker.listSkillInfo) {
        if (slot.id == skillId && slot.curPP > 0) {
            --slot.curPP;
            break;
        }
    }
    const bool atEnemy = BattleChoiceRules::IsEnemyDirected(row->targetType);
    const BattleRoster::Entry target =
        atEnemy ? m_Roster.AtFightPos(BattleRoster::StandOf(BattleRoster::OtherSide(action.role->side)))
                : BattleRoster::Entry{action.role, &actor};
    if (!target || target.fm->monsterInfo->IsDie())
        return;
    const int32_t stand = target.fm->id_fightPos;
    // A negative pro skips the draw, and the skill cannot miss.
    if (row->pro >= 0 && !m_Random.Percent(row->pro)) {
        Record(BattleRecord::Skill(attacker.id, skillId, stand, BattleRecord::kHitMissed, 0, 0, 0));
        return;
    }
    MonsterInfo& defender = *target.fm->monsterInfo;
    // A multiplier of 0 has to end here: TakeHp would still take 1 point, and the state could
    // still be inflicted.
    if (!atEnemy || BattleDamage::Multiplier(defender, *row) == 0) {
        Record(BattleRecord::Skill(attacker.id, skillId, stand, BattleRecord::kHitNormal, 0, 0, 0));
        return;
    }
    int32_t hitType = BattleRecord::kHitNormal;
    int32_t damage = 0;
    if (row->attType != kStateSkill && row->attPer > 0) {
        // The critical draw comes before the damage roll; swapping them would give other results
        // from the same random sequence.
        const bool critical = m_Random.NextBelow(BattleDamage::kCriticalOneIn) == 0;
        const int32_t r = BattleDamage::kRandomMin + m_Random.NextBelow(BattleDamage::kRandomSpan);
        damage = TakeHp(defender, BattleDamage::Compute(attacker, defender, *row, r, critical));
        hitType = critical ? BattleRecord::kHitCritical : BattleRecord::kHitNormal;
    }
    int32_t stateId = 0;
    int32_t number = 0;
    // A monster felled by the damage takes no state, and the record then keeps 0 for both state
    // and number.
    if (!defender.IsDie())
        InflictState(*target.fm, *row, stateId, number);
    Record(BattleRecord::Skill(attacker.id, skillId, stand, hitType, damage, stateId, number));
}

void BattleRound::InflictState(FightMonsterInfo& target, const SkillInfoJsonItem& skill, int32_t& stateId,
                               int32_t& number) {
    MonsterInfo& monster = *target.monsterInfo;
    // The draw is made only for a state the monster can take. On a refusal both outputs stay
    // untouched, so the caller has to set them to 0 first.
    if (!CanTakeState(monster, skill.abState) || !m_Random.Percent(skill.abPro))
        return;
    stateId = skill.abState;
    // Sleep lasts 1 to 3 turns and confusion 2 to 4, as MayUseSkill counts them down; for the
    // other states the number is just 1.
    if (stateId == Id(MonsterAbState::Sleep))
        number = 1 + m_Random.NextBelow(3);
    else if (stateId == Id(MonsterAbState::Confusion))
        number = 2 + m_Random.NextBelow(3);
    else
        number = 1;
    MonsterAbStateData data;
    data.id = stateId;
    data.num = number;
    monster.ChangeAbState(data, true);
}

void BattleRound::EndOfRound() {
    // Faster first, equals in record order: the record order is the tiebreak, so that a plain sort
    // gives the stable order without the buffer a stable sort takes.
    std::vector<std::pair<BattleRoster::Entry, size_t>> field;
    m_Roster.ForEachOnField(
        [&field](const BattleRoster::Entry& entry) { field.emplace_back(entry, field.size()); });
    std::sort(field.begin(), field.end(), [](const auto& a, const auto& b) {
        const float speedA = a.first.fm->monsterInfo->speed;
        const float speedB = b.first.fm->monsterInfo->speed;
        return speedA != speedB ? speedA > speedB : a.second < b.second;
    });
    for (const auto& [entry, order] : field) {
        MonsterInfo& monster = *entry.fm->monsterInfo;
        // Asked before each monster, so if the first loss puts a side out, the slower monster is
        // spared its own.
        if (IsDecided())
            return;
        if (monster.IsDie())
            continue;
        // At most one loss per monster, poison first: with 100 maximum points poison takes 12 and
        // burn 6.
        if (FindState(monster, MonsterAbState::Poisoning) != nullptr)
            Record(BattleRecord::AbState(monster.id, Id(MonsterAbState::Poisoning),
                                         TakeHp(monster, monster.maxHp / 8)));
        else if (FindState(monster, MonsterAbState::Burn) != nullptr)
            Record(BattleRecord::AbState(monster.id, Id(MonsterAbState::Burn),
                                         TakeHp(monster, monster.maxHp / 16)));
    }
}
