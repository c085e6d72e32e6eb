#include "RealBattle.h"

#include "server/game/MonsterFactory.h"
#include "state/Common.h"
#include "state/SkillInfo.h"

#include <utility>

namespace {

constexpr int32_t kLevel = 40;
constexpr int32_t kStars = 3;
constexpr int32_t kFightId = 1;

MonsterData TeamMember(const MonsterData& made, int32_t id, int32_t slot) {
    MonsterData monster = made;
    monster.id = id;
    monster.state_data = MonsterStateData{};
    monster.state_data->state = static_cast<int32_t>(MonsterState::Fight);
    monster.state_data->num = slot;
    return monster;
}

void Append(BattleReply& to, BattleReply from) {
    for (BattleMessage& message : from)
        to.push_back(std::move(message));
}

} // namespace

RealBattle::RealBattle(const std::string& dataDir) : m_Tables(dataDir) {
    m_Loaded = m_Tables.Init() && m_Tables.listMonsterInfoJson.size() >= 2 * kTeamSize;
    if (!m_Loaded)
        return;
    // Made once: making monsters is the storage's work, not the battle's.
    for (const MonsterInfoJsonItem& row : m_Tables.listMonsterInfoJson)
        m_Species.push_back(
            server::MonsterFactory::Make(row.id, kPlayer, kLevel, kStars, MonsterRandomAttrType::Wild));
    Restart();
}

void RealBattle::Restart() {
    BattleSetup setup;
    setup.id_fight = kFightId;
    setup.seed = ++m_Seed;
    BattleRoleSetup player{.id_info = kPlayer, .userName = "bench", .monsters = {}, .items = {}};
    BattleRoleSetup wild{
        .id_info = 0, .userName = "", .isServerControlled = true, .monsters = {}, .items = {}};
    for (int32_t slot = 0; slot < kTeamSize; ++slot) {
        // The team changes from battle to battle, so that every species and skill takes its turn.
        const auto pick = [&](int32_t offset) -> const MonsterData& {
            return m_Species[(m_Seed * kTeamSize + offset) % m_Species.size()];
        };
        player.monsters.push_back(TeamMember(pick(slot), slot + 1, slot));
        wild.monsters.push_back(TeamMember(pick(slot + kTeamSize), -(slot + 1), slot));
    }
    m_Skills.clear();
    for (const MonsterData& monster : player.monsters) {
        std::vector<SkillUses>& skills = m_Skills[monster.id];
        for (const int32_t id : monster.listSkillId) {
            // Every skill aimed at the enemy's stand; skills aimed elsewhere only show, but spend uses.
            if (const SkillInfoJsonItem* row = id > 0 ? m_Tables.GetSkillInfoJsonItemById(id) : nullptr)
                skills.push_back({id, row->pp});
        }
    }
    m_OnField = player.monsters.front().id;
    setup.sides[0].push_back(std::move(player));
    setup.sides[1].push_back(std::move(wild));
    m_Engine = std::make_unique<BattleEngine>(m_Tables, std::move(setup));
    m_Engine->Begin();
    ++m_Battles;
}

MonsterChooseData RealBattle::ChoiceForOnField() {
    MonsterChooseData choice;
    choice.id_monsterSql = m_OnField;
    choice.id_choose = SkillInfo::kFallbackSkillId;
    choice.info_choose = "-1";
    for (SkillUses& skill : m_Skills[m_OnField]) {
        if (skill.left > 0) {
            --skill.left;
            choice.id_choose = skill.id;
            break;
        }
    }
    return choice;
}

namespace {

// The hit points in a picture record, "monster#team#slot#stand#..." with the monster part
// "id$species$...$curHp$...": the client's full parse would cost more than the round measured.
int32_t CurHpOf(std::string_view record) {
    constexpr size_t kHpField = 12;
    size_t start = 0;
    for (size_t field = 0; field < kHpField; ++field) {
        const size_t separator = record.find('$', start);
        if (separator == std::string_view::npos)
            return 0;
        start = separator + 1;
    }
    return Common::ParseInt(record.substr(start, record.find('$', start) - start));
}

} // namespace

// Only the player's monster on the field can have fallen on its side; the next is the first of the
// team not sent yet (monsters leave the field here only by falling).
void RealBattle::ReplaceFallen(BattleReply& sent) {
    const FightData picture = m_Engine->GetFightData();
    ChooseFMFinish_C2S replace;
    replace.id_fight = kFightId;
    int32_t fallen = 0;
    int32_t waiting = 0;
    for (const FightMonsterData& record : picture.listTeamData[0].listFRData[0].listFMData) {
        if (record.id_monsterSql == m_OnField && CurHpOf(record.fightMonsterData.value_or("")) <= 0)
            fallen = m_OnField;
    }
    if (fallen != 0 && m_OnField < kTeamSize)
        waiting = m_OnField + 1;
    if (fallen != 0 && waiting != 0) {
        MonsterChooseData choice;
        choice.id_monsterSql = fallen;
        choice.id_choose = 1;
        choice.info_choose = std::to_string(waiting);
        replace.listMCData = {choice};
        m_OnField = waiting;
    }
    Append(sent, m_Engine->ChooseFMFinish(kPlayer, replace));
    SwitchFinish_C2S switched;
    switched.id_fight = kFightId;
    Append(sent, m_Engine->SwitchFinish(kPlayer, switched));
}

BattleReply RealBattle::PlayRound() {
    if (m_Engine->IsFinished())
        Restart();
    BattleReply sent;
    sent.reserve(8);
    ChooseFinish_C2S choose;
    choose.id_fight = kFightId;
    choose.listMCData = {ChoiceForOnField()};
    Append(sent, m_Engine->ChooseFinish(kPlayer, choose));
    if (m_Engine->IsFinished())
        return sent;
    RoundFinish_C2S finish;
    finish.id_fight = kFightId;
    Append(sent, m_Engine->RoundFinish(kPlayer, finish));
    if (m_Engine->State() == FightState::ChooseSwitchMonster)
        ReplaceFallen(sent);
    return sent;
}
