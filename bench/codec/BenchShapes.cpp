/*
 * Builds deterministic sample messages for the codec benchmark, first as the project's own records
 * and then as protobuf messages holding the same values. The two Proto builders call the plain
 * builders and copy the result field by field, so a value is chosen in one place and both codecs
 * carry it. A field added to a plain builder must also be added to the copying code, or the two
 * encodings stop being comparable. Nothing is random, so repeated runs encode the same content.
 */
#include "BenchShapes.h"

#include <string>

namespace {

// Fills one record from its index alone. For i = 7 the id is 100007, id_monster 1008, id_quality
// 3, level 37 and exp 12259. The modulo terms keep small ids cycling within a range while the id
// itself stays unique.
MonsterData Monster(int i) {
    MonsterData monster;
    monster.id = 100000 + i;
    monster.id_monster = 1001 + i % 40;
    monster.id_info = 52011;
    monster.id_quality = 1 + i % 5;
    monster.id_stage = 1 + i % 3;
    monster.id_characteristic = 3 + i % 7;
    monster.id_character = 1 + i % 25;
    // The value has to exist before the arrow accesses below can write into it.
    monster.state_data = MonsterStateData();
    monster.state_data->state = 1;
    monster.state_data->num = 2;
    // Both elements are created here because the lines below write by index, which does not grow
    // the list.
    monster.listAbState = {MonsterAbStateData(), MonsterAbStateData()};
    monster.listAbState[0].id = 4;
    monster.listAbState[0].num = 3;
    monster.listAbState[1].id = 7;
    monster.listAbState[1].num = 1;
    monster.level = 30 + i;
    monster.exp = 12000 + 37 * i;
    monster.curHp = 480 + i;
    MonsterAttribute& attribute = monster.attribute.emplace();
    attribute.hp = 520 + i;
    attribute.att = 210;
    attribute.def = 180;
    attribute.satt = 230;
    attribute.sdef = 175;
    attribute.speed = 140;
    MonsterEffort& effort = monster.effort.emplace();
    effort.hp = 12;
    effort.att = 30;
    effort.def = 4;
    effort.satt = 18;
    effort.sdef = 9;
    effort.speed = 21;
    // The first skill varies with i and may repeat a later one: i = 1 gives 20002 twice.
    monster.listSkillId = {20001 + i, 20002, 20017, 20033};
    monster.decReward = "3_" + std::to_string(10 + i) + "|4_2";
    return monster;
}

// Accepts any source with these six field names, which is how one function serves both the
// attribute and the effort of a monster.
void CopyStats(const auto& from, sbbench::MonsterStats* to) {
    to->set_hp(from.hp);
    to->set_att(from.att);
    to->set_def(from.def);
    to->set_satt(from.satt);
    to->set_sdef(from.sdef);
    to->set_speed(from.speed);
}

// Dereferences the optional parts without checking them, so it suits records from Monster(), which
// sets each of them.
void CopyMonster(const MonsterData& from, sbbench::MonsterData* to) {
    to->set_id(from.id);
    to->set_id_monster(from.id_monster);
    to->set_id_info(from.id_info);
    to->set_id_quality(from.id_quality);
    to->set_id_stage(from.id_stage);
    to->set_id_characteristic(from.id_characteristic);
    to->set_id_character(from.id_character);
    to->mutable_state_data()->set_state(from.state_data->state);
    to->mutable_state_data()->set_num(from.state_data->num);
    for (const MonsterAbStateData& state : from.listAbState) {
        // The add call returns a pointer to a new element owned by the message, so nothing is
        // freed here.
        auto* added = to->add_listabstate();
        added->set_id(state.id);
        added->set_num(state.num);
    }
    to->set_level(from.level);
    to->set_exp(from.exp);
    to->set_curhp(from.curHp);
    CopyStats(*from.attribute, to->mutable_attribute());
    CopyStats(*from.effort, to->mutable_effort());
    for (const int32_t skill : from.listSkillId) {
        to->add_listskillid(skill);
    }
    to->set_decreward(*from.decReward);
}

} // namespace

GetListUserMonster_S2C BenchShapes::MonsterList() {
    GetListUserMonster_S2C list;
    list.code = 1;
    list.count = MonsterCount;
    for (int i = 0; i < MonsterCount; ++i) {
        list.list.push_back(Monster(i));
    }
    return list;
}

// Builds two teams of one role each, with TeamSize monsters per role, followed by RoundLines text
// lines.
RoundInfo_S2C BenchShapes::RoundInfo() {
    RoundInfo_S2C round;
    round.code = 1;
    FightData& fight = round.fightData.emplace();
    fight.id_fight = 880123;
    fight.fightType = 2;
    fight.curFightState = 3;
    fight.curRound = 7;
    for (int team = 0; team < 2; ++team) {
        FightRoleData role;
        // One name is Chinese and one ASCII, so the string fields cover multi-byte text as well.
        role.userName = team == 0 ? "训练家小明" : "Rival_Trainer";
        for (int slot = 0; slot < TeamSize; ++slot) {
            FightMonsterData monster;
            monster.id_monsterSql = 100000 + team * 10 + slot;
            // Team 1, slot 2 gives a string that starts "1003$2$2$45$480"; what follows the slot
            // number is the same for every monster.
            monster.fightMonsterData = std::to_string(1001 + slot) + "$" + std::to_string(team + 1) + "$" +
                                       std::to_string(slot) +
                                       "$45$480$520$210$180$230$175$140$20001_20002_20017_20033$4_3";
            role.listFMData.push_back(monster);
        }
        fight.listTeamData.emplace_back().listFRData.push_back(role);
    }
    for (int line = 0; line < RoundLines; ++line) {
        round.listRoundData.push_back("1_" + std::to_string(100000 + line % 6) + "_20017_" +
                                      std::to_string(100010 + line % 6) + "_132_0_1");
    }
    return round;
}

sbbench::GetListUserMonster_S2C BenchShapes::ProtoMonsterList() {
    const GetListUserMonster_S2C ours = MonsterList();
    sbbench::GetListUserMonster_S2C list;
    list.set_code(ours.code);
    list.set_count(ours.count);
    for (const MonsterData& monster : ours.list) {
        CopyMonster(monster, list.add_list());
    }
    return list;
}

// Walks the nested lists in their original order, adding one protobuf element per source element,
// so repeated fields keep the same counts and order in both codecs.
sbbench::RoundInfo_S2C BenchShapes::ProtoRoundInfo() {
    const RoundInfo_S2C ours = RoundInfo();
    sbbench::RoundInfo_S2C round;
    round.set_code(ours.code);
    auto* fight = round.mutable_fightdata();
    fight->set_id_fight(ours.fightData->id_fight);
    fight->set_fighttype(ours.fightData->fightType);
    fight->set_curfightstate(ours.fightData->curFightState);
    fight->set_curround(ours.fightData->curRound);
    for (const FightTeamData& team : ours.fightData->listTeamData) {
        auto* protoTeam = fight->add_listteamdata();
        for (const FightRoleData& role : team.listFRData) {
            auto* protoRole = protoTeam->add_listfrdata();
            protoRole->set_username(*role.userName);
            for (const FightMonsterData& monster : role.listFMData) {
                auto* protoMonster = protoRole->add_listfmdata();
                protoMonster->set_id_monstersql(monster.id_monsterSql);
                protoMonster->set_fightmonsterdata(*monster.fightMonsterData);
            }
        }
    }
    for (const std::string& line : ours.listRoundData) {
        round.add_listrounddata(line);
    }
    return round;
}
