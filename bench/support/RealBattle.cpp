#include "RealBattle.h"

#include "server/game/MonsterFactory.h"
#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"
#include "state/SkillInfo.h"

#include <utility>

namespace {

constexpr int32_t kLevel = 40;
constexpr int32_t kStars = 3;
constexpr int32_t kFightId = 1;

MonsterData TeamMember(int32_t id, int32_t species, int32_t slot) {
    MonsterData monster = server::MonsterFactory::Make(species, RealBattle::kPlayer, kLevel, kStars,
                                                       MonsterRandomAttrType::Wild);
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
    if (m_Loaded)
        Restart();
}

void RealBattle::Restart() {
    BattleSetup setup;
    setup.id_fight = kFightId;
    setup.seed = ++m_Seed;
    BattleRoleSetup player{.id_info = kPlayer, .userName = "bench", .monsters = {}, .items = {}};
    BattleRoleSetup wild{
        .id_info = 0, .userName = "", .isServerControlled = true, .monsters = {}, .items = {}};
    const auto& species = m_Tables.listMonsterInfoJson;
    for (int32_t slot = 0; slot < kTeamSize; ++slot) {
        // The team changes from battle to battle, so that every species and skill takes its turn.
        const auto pick = [&](int32_t offset) {
            return species[(m_Seed * kTeamSize + offset) % species.size()].id;
        };
        player.monsters.push_back(TeamMember(slot + 1, pick(slot), slot));
        wild.monsters.push_back(TeamMember(-(slot + 1), pick(slot + kTeamSize), slot));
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

void RealBattle::ReplaceFallen(BattleReply& sent) {
    const FightData picture = m_Engine->GetFightData();
    ChooseFMFinish_C2S replace;
    replace.id_fight = kFightId;
    int32_t fallen = 0;
    int32_t waiting = 0;
    for (const FightMonsterData& record : picture.listTeamData[0].listFRData[0].listFMData) {
        FightMonsterInfo fm;
        fm.Init(nullptr, record);
        if (fm.id_fightPos != 0 && fm.monsterInfo->IsDie())
            fallen = record.id_monsterSql;
        else if (fm.id_fightPos == 0 && fm.IsWaitToFight() && waiting == 0)
            waiting = record.id_monsterSql;
    }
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
