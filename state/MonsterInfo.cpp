/*
 * Builds a monster from a server record, an NPC entry, generation parameters or a battle string,
 * and writes it back as a record or battle string. The first three ways fill the identity and
 * level, load the species row, compute the stats through GameMath and then set hit points and
 * skills, in that order, since later steps read what earlier ones stored. A battle string carries
 * its own stats, so that path loads the species row but computes nothing. Afterwards the object
 * answers battle questions such as state changes, hit points and the best attack.
 */
#include "state/MonsterInfo.h"

#include "base/Log.h"
#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/FightMonsterInfo.h"
#include "state/GameMath.h"
#include "state/ItemModule.h"
#include "state/TextAppender.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

constexpr size_t kBattleFields = 19;

// One "id_level" entry of a species' skill list read as Common::StringToListInt reads it (every
// number must parse, those after the second are ignored), without making its list: a battle builds
// a dozen monsters and reads their species' lists each time.
void ReadLevelSkill(std::string_view entry, std::vector<LevelSkill>& into) {
    std::array<int32_t, 2> numbers{};
    size_t count = 0;
    Common::ForEachPiece(entry, '_', [&](std::string_view piece) {
        // Parsed before the count is checked, so that surplus numbers also go through ParseInt.
        const int32_t number = Common::ParseInt(piece);
        if (count < numbers.size())
            numbers[count] = number;
        ++count;
    });
    // "12_5" gives skill 12 from level 5, "12_5_9" gives the same, and "12" adds nothing.
    if (count >= numbers.size())
        into.push_back({numbers[0], numbers[1]});
}

bool IsMajorAbState(int32_t id) {
    // Depends on the enum keeping the major states in one unbroken run from Poisoning to Ice.
    return id >= static_cast<int32_t>(MonsterAbState::Poisoning) &&
           id <= static_cast<int32_t>(MonsterAbState::Ice);
}

} // namespace

void MonsterInfo::Init(RoleInfo* role, const MonsterData& data) {
    roleInfo = role;
    id = data.id;
    id_monster = data.id_monster;
    id_info = data.id_info;
    id_quality = data.id_quality;
    id_stage = data.id_stage;
    id_characteristic = data.id_characteristic;
    id_character = data.id_character;
    // A record without a state, attribute or effort part gets that part's default values.
    const MonsterStateData stateData = data.state_data.value_or(MonsterStateData{});
    state = static_cast<MonsterState>(stateData.state);
    num_state = stateData.num;
    listAbState = data.listAbState;
    level = data.level;
    exp = data.exp;
    curHp = data.curHp;
    attr = data.attribute.value_or(MonsterAttribute{});
    effo = data.effort.value_or(MonsterEffort{});
    listDecReward = ItemModule::StringToListItemInfo(data.decReward);
    // The species values must be in place before UpdateAttr, which hands the whole monster to
    // GameMath.
    BuildFromSpecies();
    UpdateAttr();
    // A current value of -1 stands for full health. It can be resolved only here, after UpdateAttr
    // has set maxHp.
    if (curHp == -1)
        curHp = maxHp;
    InitSkill(data.listSkillId);
}

void MonsterInfo::Init(RoleInfo* role, int32_t npcId, const FlatText& data) {
    const std::vector<int32_t> numbers = Common::StringToListInt(data, '_');
    // With fewer than three numbers the monster keeps all its earlier values, roleInfo included.
    // Otherwise "25_10_3" with npcId 2 gives id -2, species 25, level 10 and star 3.
    if (numbers.size() < 3) {
        Log::Error("表传入的npc信息有误");
        return;
    }
    Init(role, npcId, numbers[0], numbers[1], numbers[2], MonsterRandomAttrType::Npc, 0);
}

void MonsterInfo::Init(RoleInfo* role, int32_t newId, int32_t monsterId, int32_t newLevel, int32_t star,
                       MonsterRandomAttrType attrType, int32_t effo_coe) {
    roleInfo = role;
    // The negated id comes from the same newId that num_state receives unchanged below, so newId 3
    // gives id -3 and num_state 3.
    id = -newId;
    id_monster = monsterId;
    id_info = -1;
    id_quality = star;
    id_stage = 1;
    id_characteristic = 1;
    id_character = Common::GetRandomCharacter();
    state = MonsterState::Fight;
    num_state = newId;
    listAbState.clear();
    level = newLevel;
    CreateAttr(attrType);
    CreateEffo(effo_coe);
    // Has to come before UpdateAttr and CreateSkill: the first needs the species values, the
    // second draws from listLevelSkill.
    BuildFromSpecies();
    UpdateAttr();
    curHp = maxHp;
    CreateSkill();
}

void MonsterInfo::InitByFight(RoleInfo* role, const FlatText& sData) {
    roleInfo = role;
    const std::vector<std::string> fields = Common::StringToListString(sData, '$');
    // A text that is too short leaves everything but roleInfo as it was.
    if (fields.size() < kBattleFields) {
        Log::Error("初始化信息出错，sData = " + std::string(sData.View()));
        return;
    }
    ReadBattleFields(fields);
    // Runs after the fields are read because the species row is looked up by id_monster.
    // UpdateAttr is left out on purpose, as it would overwrite the stats just read.
    BuildFromSpecies();
}

// The indexes follow the order in which AppendFightData writes, so a field added or moved there
// must change here and in kBattleFields too. The caller has already checked the number of fields.
void MonsterInfo::ReadBattleFields(const std::vector<std::string>& fields) {
    id = Common::ParseInt(fields[0]);
    id_monster = Common::ParseInt(fields[1]);
    id_info = Common::ParseInt(fields[2]);
    id_quality = Common::ParseInt(fields[3]);
    id_stage = Common::ParseInt(fields[4]);
    id_characteristic = Common::ParseInt(fields[5]);
    id_character = Common::ParseInt(fields[6]);
    // "1_3" gives state 1 and num_state 3; a part that is absent counts as 0.
    const std::vector<int32_t> stateParts = Common::StringToListInt(fields[7], '_');
    state = static_cast<MonsterState>(stateParts.empty() ? 0 : stateParts[0]);
    num_state = stateParts.size() < 2 ? 0 : stateParts[1];
    listAbState = Common::GetListAbStateByString(fields[8]);
    level = Common::ParseInt(fields[9]);
    exp = Common::ParseInt(fields[10]);
    maxHp = Common::ParseInt(fields[11]);
    curHp = Common::ParseInt(fields[12]);
    // UpdateAttr leaves whole numbers in these stats, so reading them as integers drops no
    // fraction.
    att = static_cast<float>(Common::ParseInt(fields[13]));
    def = static_cast<float>(Common::ParseInt(fields[14]));
    satt = static_cast<float>(Common::ParseInt(fields[15]));
    sdef = static_cast<float>(Common::ParseInt(fields[16]));
    speed = static_cast<float>(Common::ParseInt(fields[17]));
    InitSkill(Common::StringToListInt(fields[18], '_'));
}

void MonsterInfo::BuildFromSpecies() {
    // Must be set first, because the three steps below read it. For an unknown species the row is
    // null: the natures and race values then keep what they held, while the level skills are
    // emptied.
    infoJson = JsonModule::Instance()->GetMonsterInfoJsonItemById(id_monster);
    CreateNature();
    CreateRaceInfo();
    CreateLevelSkill();
}

void MonsterInfo::CreateNature() {
    if (infoJson == nullptr)
        return;
    listNature = Common::StringToListInt(infoJson->nature, '_');
    listDefNature = Common::GetListDefNature(listNature);
}

void MonsterInfo::CreateRaceInfo() {
    if (infoJson == nullptr)
        return;
    const std::vector<int32_t> values = Common::StringToListInt(infoJson->raceInfo, '_');
    // An incomplete row leaves raceInfo untouched rather than half filled.
    if (values.size() < 6)
        return;
    raceInfo = {static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]),
                static_cast<float>(values[3]), static_cast<float>(values[4]), static_cast<float>(values[5])};
}

void MonsterInfo::CreateLevelSkill() {
    listLevelSkill.clear();
    if (infoJson == nullptr)
        return;
    // Every battle builds its monsters anew: the entries are read where they stand, not copied.
    const std::string_view all = infoJson->listLevelSkill;
    if (all.empty())
        return;
    // One more than the number of separators is the most entries there can be, so the list never
    // grows while it is filled: "1_1|4_7" has one '|' and reserves 2.
    listLevelSkill.reserve(static_cast<size_t>(std::count(all.begin(), all.end(), '|')) + 1);
    Common::ForEachPiece(all, '|', [this](std::string_view entry) { ReadLevelSkill(entry, listLevelSkill); });
}

void MonsterInfo::CreateAttr(MonsterRandomAttrType attrType) {
    // GetRandomAttr has to supply at least six values, in the order hp, att, def, satt, sdef,
    // speed, as they are read by index without a check.
    const std::vector<int32_t> values = Common::GetRandomAttr(attrType);
    attr.hp = values[0];
    attr.att = values[1];
    attr.def = values[2];
    attr.satt = values[3];
    attr.sdef = values[4];
    attr.speed = values[5];
}

void MonsterInfo::CreateEffo(int32_t) {
    effo = MonsterEffort{};
}

void MonsterInfo::InitSkill(const std::vector<int32_t>& listSkillId) {
    // The list has kSkillSlots entries whatever is passed. Ids keep their position, surplus ones
    // are ignored and slots without an id stay default.
    listSkillInfo.assign(kSkillSlots, SkillInfo{});
    for (size_t i = 0; i < listSkillId.size() && i < listSkillInfo.size(); ++i)
        listSkillInfo[i].Init(listSkillId[i]);
}

void MonsterInfo::CreateSkill() {
    listSkillInfo.assign(kSkillSlots, SkillInfo{});
    std::vector<LevelSkill> candidates;
    // Only skills already learnt at the current level take part, so level must be set before this
    // runs.
    std::copy_if(listLevelSkill.begin(), listLevelSkill.end(), std::back_inserter(candidates),
                 [this](const LevelSkill& skill) { return skill.level <= level; });
    for (SkillInfo& slot : listSkillInfo) {
        if (candidates.empty())
            break;
        // The index stays inside the list only as long as Random leaves out its upper bound.
        const auto index = static_cast<size_t>(Common::Random(0, static_cast<int32_t>(candidates.size())));
        slot.Init(candidates[index].id);
        // Removing the drawn entry keeps it from filling a second slot. With three candidates the
        // first three slots are filled, and the loop then stops with the last one still default.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void MonsterInfo::UpdateAttr() {
    // Hit points and stats all lose their fraction here. Call this again after a change to level,
    // attr, effo or the species, since nothing recomputes them on reading.
    maxHp = static_cast<int32_t>(GameMath::GetMonsterAttribute(TypeAttribute::hp, *this));
    att = std::trunc(GameMath::GetMonsterAttribute(TypeAttribute::att, *this));
    def = std::trunc(GameMath::GetMonsterAttribute(TypeAttribute::def, *this));
    satt = std::trunc(GameMath::GetMonsterAttribute(TypeAttribute::satt, *this));
    sdef = std::trunc(GameMath::GetMonsterAttribute(TypeAttribute::sdef, *this));
    speed = std::trunc(GameMath::GetMonsterAttribute(TypeAttribute::speed, *this));
}

void MonsterInfo::ChangeCurHp(int32_t num) {
    const int64_t changed = static_cast<int64_t>(curHp) + num;
    // The result stays between 0 and maxHp: at 30 of 100, -50 gives 0 and +90 gives 100. The inner
    // max guards against a negative maxHp, since std::clamp is undefined when its upper bound lies
    // below its lower one.
    curHp = static_cast<int32_t>(std::clamp<int64_t>(changed, 0, std::max(maxHp, 0)));
}

void MonsterInfo::BeFull() {
    curHp = maxHp;
    listAbState.clear();
}

bool MonsterInfo::ChangeAbState(const MonsterAbStateData& data, bool isAdd) {
    if (data.id == static_cast<int32_t>(MonsterAbState::Nomal))
        return false;
    // A monster holds one major state at a time. This also refuses a major state it already has,
    // so the held one keeps its num.
    if (isAdd && IsMajorAbState(data.id) &&
        std::any_of(listAbState.begin(), listAbState.end(),
                    [](const MonsterAbStateData& held) { return IsMajorAbState(held.id); }))
        return false;
    const auto found = std::find_if(listAbState.rbegin(), listAbState.rend(),
                                    [&data](const MonsterAbStateData& held) { return held.id == data.id; });
    if (found != listAbState.rend()) {
        if (isAdd) {
            // Adding a state that is already held only replaces its num, and the result is false
            // because the list keeps its length.
            found->num = data.num;
            return false;
        }
        // Steps back from base() to reach the element that the reverse search found.
        listAbState.erase(std::prev(found.base()));
        return true;
    }
    if (!isAdd)
        return false;
    listAbState.push_back(data);
    return true;
}

bool MonsterInfo::IsFullSkill() const {
    return GetNullSkillIndex() == -1;
}

int32_t MonsterInfo::GetNullSkillIndex() const {
    for (size_t i = 0; i < listSkillInfo.size(); ++i) {
        if (listSkillInfo[i].IsEmpty())
            return static_cast<int32_t>(i);
    }
    return -1;
}

SkillInfo MonsterInfo::GetAttSkillInfo(const FightMonsterInfo& enemyInfo) const {
    const SkillInfo* best = nullptr;
    float bestHit = 0;
    for (const SkillInfo& slot : listSkillInfo) {
        if (slot.IsEmpty() || slot.infoJson == nullptr || slot.infoJson->attPer <= 0)
            continue;
        const float hit =
            enemyInfo.monsterInfo == nullptr ? 0 : GameMath::MathHitNum(*this, *enemyInfo.monsterInfo, slot);
        // The first usable skill is accepted even with a hit of 0, and later ones must be strictly
        // better, so a tie goes to the lower slot. Without an enemy monster every hit is 0 and the
        // first usable skill wins.
        if (best == nullptr || hit > bestHit) {
            best = &slot;
            bestHit = hit;
        }
    }
    if (best != nullptr)
        return *best;
    // Reached when no slot holds a skill with a known row and a positive attPer; the caller still
    // gets a skill to use.
    Log::Error("Error,没有可用技能, GetStringFightData = " + GetStringFightData());
    SkillInfo fallback;
    fallback.Init(SkillInfo::kFallbackSkillId);
    return fallback;
}

int32_t MonsterInfo::GetMaxExp() const {
    return GameMath::GetMonsterNextLevelExp(level);
}

float MonsterInfo::GetDefNatureNumById(int32_t natureId) const {
    // A nature id outside the table, negative ones included, gives 1.
    if (natureId >= 0 && static_cast<size_t>(natureId) < listDefNature.size())
        return listDefNature[static_cast<size_t>(natureId)];
    return 1;
}

int32_t MonsterInfo::GetSumAttr() const {
    return attr.hp + attr.att + attr.def + attr.satt + attr.sdef + attr.speed;
}

std::vector<ItemInfo> MonsterInfo::GetDecomposReward() const {
    // Works on a copy, so that repeated calls do not pile up the bonus in the monster's own list.
    // The bonus starts at a sum of exactly 150; 149 gets none.
    std::vector<ItemInfo> reward = listDecReward;
    if (GetSumAttr() >= kDecomposeBonusSumAttr)
        ItemModule::ChangeOneItem(reward, kDecomposeBonusItem, 1, "", false);
    return reward;
}

// The counterpart of Init from a record. maxHp and the computed stats are left out, because Init
// works them out again.
MonsterData MonsterInfo::GetMonsterData() const {
    MonsterData data;
    data.id = id;
    data.id_monster = id_monster;
    data.id_info = id_info;
    data.id_quality = id_quality;
    data.id_stage = id_stage;
    data.id_characteristic = id_characteristic;
    data.id_character = id_character;
    MonsterStateData stateData;
    stateData.state = static_cast<int32_t>(state);
    stateData.num = num_state;
    data.state_data = stateData;
    for (const MonsterAbStateData& abState : listAbState)
        data.listAbState.push_back(abState);
    data.level = level;
    data.exp = exp;
    data.curHp = curHp;
    data.attribute = attr;
    data.effort = effo;
    // Every slot is written, empty ones too, so that InitSkill puts each skill back in its old
    // position.
    for (const SkillInfo& slot : listSkillInfo)
        data.listSkillId.push_back(slot.id);
    data.decReward = ItemModule::ListItemInfoToString(listDecReward);
    return data;
}

std::string MonsterInfo::GetStringFightData() const {
    std::string text;
    AppendFightData(text);
    return text;
}

// "id$species$owner$quality$stage$characteristic$character$state_n$abStates$level$exp$maxHp$curHp$
// att$def$satt$sdef$speed$skills", written straight into one text.
void MonsterInfo::AppendFightData(std::string& text) const {
    TextAppender out(text);
    // Ends each number with the separator, which is why the fields made of several parts write
    // their own.
    const auto field = [&out](int32_t value) {
        out.Int(value);
        out.Char('$');
    };
    for (const int32_t value :
         {id, id_monster, id_info, id_quality, id_stage, id_characteristic, id_character})
        field(value);
    out.Int(static_cast<int32_t>(state));
    out.Char('_');
    field(num_state);
    // States are written as "id,num" joined by '_'. An empty list still writes the '$' after it,
    // which keeps the later fields in their places.
    for (size_t i = 0; i < listAbState.size(); ++i) {
        if (i > 0)
            out.Char('_');
        out.Int(listAbState[i].id);
        out.Char(',');
        out.Int(listAbState[i].num);
    }
    out.Char('$');
    for (const int32_t value : {level, exp, maxHp, curHp})
        field(value);
    for (const float value : {att, def, satt, sdef, speed}) {
        out.Float(value);
        out.Char('$');
    }
    // The last field has no '$' after it. Empty slots write their id as well, so positions survive
    // the trip.
    for (size_t i = 0; i < listSkillInfo.size(); ++i) {
        if (i > 0)
            out.Char('_');
        out.Int(listSkillInfo[i].id);
    }
}

std::string MonsterInfo::LevelToShowString() const {
    return "Lv " + std::to_string(level);
}

std::string MonsterInfo::HpToShowString() const {
    return std::to_string(curHp) + "/" + std::to_string(maxHp);
}

std::string MonsterInfo::NatureToShowString() const {
    std::string text;
    // Each name is wrapped in a colour tag and followed by two spaces, the last one included;
    // natures without a row are left out.
    for (int32_t natureId : listNature) {
        const NatureInfoJsonItem* row = JsonModule::Instance()->GetNatureInfoJsonItemById(natureId);
        if (row != nullptr)
            text += "<color=" + row->color + ">" + JsonModule::Instance()->GetLanguageStrById(row->idL_name) +
                    "</color>  ";
    }
    return text;
}

std::string MonsterInfo::StateToString() const {
    return std::to_string(static_cast<int32_t>(state)) + "_" + std::to_string(num_state);
}

// Gives the same form as the states field in AppendFightData, so the two must change together.
std::string MonsterInfo::AbStateToString() const {
    std::vector<std::string> pieces;
    for (const MonsterAbStateData& abState : listAbState)
        pieces.push_back(std::to_string(abState.id) + "," + std::to_string(abState.num));
    return Common::ListToString(pieces, '_');
}

std::string MonsterInfo::GetSkillIdString() const {
    std::vector<int32_t> ids;
    for (const SkillInfo& slot : listSkillInfo)
        ids.push_back(slot.id);
    return Common::ListToString(ids, '_');
}
