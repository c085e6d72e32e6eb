/*
 * Plays a battle against the server through a client connection, as a player would. AttackToEnd
 * repeats PlayRound, which sends a choice, waits for the round's records, confirms them and reads
 * on until RoundFinish_S2C. If the battle ended, the messages before that answer are gathered in a
 * FightEnd; if a fallen monster has to be replaced, Replace completes that exchange first. The
 * steps wait for particular messages, so sends and reads have to keep this order.
 */
#include "FightPlayer.h"

#include "net/proto/ProtoDefine.h"
#include "state/Define.h"

#include <sstream>

MonsterChooseData Pick(int32_t id_monsterSql, int32_t id_choose, const std::string& info) {
    MonsterChooseData choice;
    choice.id_monsterSql = id_monsterSql;
    choice.id_choose = id_choose;
    choice.info_choose = info;
    return choice;
}

// Adds up all entries for the item: "20001_3|20002_1|20001_2" gives 5 for 20001. An empty string
// gives 0, and an entry without a number is skipped before std::stoi sees it.
int32_t CountOf(const std::string& itemString, int32_t itemId) {
    std::stringstream entries(itemString);
    std::string entry;
    int32_t count = 0;
    while (std::getline(entries, entry, '|')) {
        std::stringstream pieces(entry);
        std::string id;
        std::string num;
        if (std::getline(pieces, id, '_') && std::getline(pieces, num, '_') && std::stoi(id) == itemId)
            count += std::stoi(num);
    }
    return count;
}

int32_t ProgressOf(const GetAllMissionInfo_S2C& missions, int32_t id) {
    for (const MissionItemData& mission : missions.listMissionItemData) {
        if (mission.id == id)
            return mission.num;
    }
    // Returning -1 keeps a mission that is not listed apart from one whose progress is 0.
    return -1;
}

RoundPlayed FightPlayer::PlayRound(const MonsterChooseData& choice) {
    RoundPlayed played;
    ChooseFinish_C2S request;
    request.id_fight = m_IdFight;
    request.id_info = m_IdInfo;
    request.listMCData = {choice};
    m_Client.Send(request);
    std::optional<ChooseFinish_S2C> answer = m_Client.Expect<ChooseFinish_S2C>();
    // A refusal or a missing answer returns with accepted still false, which AttackToEnd takes as
    // the sign to try another skill.
    if (!answer || answer->code != 1)
        return played;
    played.accepted = true;
    if (!m_Client.Expect<RoundInfo_S2C>())
        return played;
    RoundFinish_C2S finished;
    finished.id_fight = m_IdFight;
    finished.id_info = m_IdInfo;
    m_Client.Send(finished);
    std::optional<RoundFinish_S2C> next = ReadUntilRoundFinish(played.end);
    // An ended battle goes before any replacement, so the switch exchange runs only while the
    // battle is still on.
    if (!played.end && next && next->toFightState == static_cast<int32_t>(FightState::ChooseSwitchMonster))
        Replace();
    return played;
}

// Returns the server's answer and fills end if FightFinish_S2C came before it. The other result
// messages count only after that one: earlier they are reported as unexpected, while later an
// unknown message is passed over.
std::optional<RoundFinish_S2C> FightPlayer::ReadUntilRoundFinish(std::optional<FightEnd>& end) {
    while (std::unique_ptr<NetMsgData> message = m_Client.Receive()) {
        // This pointer belongs to message, which is gone after the iteration, so whatever is kept
        // is copied out.
        IProtoRecord* record = message->ProtoData.get();
        if (auto* finish = RecordCast<FightFinish_S2C>(record))
            end.emplace().finish = *finish;
        else if (auto* caught = RecordCast<FightCatchMonster_S2C>(record); caught && end)
            end->caught = *caught;
        else if (auto* info = RecordCast<GetInfo_S2C>(record); info && end)
            end->info = *info;
        else if (auto* monsters = RecordCast<GetListUserMonster_S2C>(record); monsters && end)
            end->monsters = *monsters;
        else if (auto* levelled = RecordCast<SendAnyMonsterData_S2C>(record); levelled && end) {
            end->levelled.push_back(*levelled);
            // Turns false for good as soon as one levelled monster arrives after the monster list.
            end->levelledFirst = end->levelledFirst && !end->monsters;
        } else if (auto* items = RecordCast<GetAllItem_S2C>(record); items && end)
            end->items = *items;
        else if (auto* arena = RecordCast<GetArenaData_S2C>(record); arena && end)
            end->arena = *arena;
        else if (auto* missions = RecordCast<GetAllMissionInfo_S2C>(record); missions && end)
            end->missions = *missions;
        else if (auto* answer = RecordCast<RoundFinish_S2C>(record))
            return *answer;
        else if (!end)
            ADD_FAILURE() << "unexpected message " << message->ProtoId << " after a round";
    }
    ADD_FAILURE() << "no RoundFinish_S2C after a round";
    return std::nullopt;
}

// Only the server's side has a fallen monster: the role names no replacement.
void FightPlayer::Replace() {
    ChooseFMFinish_C2S none;
    none.id_fight = m_IdFight;
    none.id_info = m_IdInfo;
    m_Client.Send(none);
    // The server's acceptance comes first, then the switch records; only after SwitchFinish_C2S
    // does it return to Choose, where PlayRound can send again.
    std::optional<ChooseFMFinish_S2C> answer = m_Client.Expect<ChooseFMFinish_S2C>();
    EXPECT_TRUE(answer && answer->code == 1);
    EXPECT_TRUE(m_Client.Expect<SwitchInfo_S2C>());
    SwitchFinish_C2S finished;
    finished.id_fight = m_IdFight;
    finished.id_info = m_IdInfo;
    m_Client.Send(finished);
    std::optional<SwitchFinish_S2C> next = m_Client.Expect<SwitchFinish_S2C>();
    EXPECT_TRUE(next && next->toFightState == static_cast<int32_t>(FightState::Choose));
}

std::optional<FightEnd> FightPlayer::AttackToEnd(int32_t id_monsterSql, int32_t maxRounds) {
    constexpr int32_t kFirstSkill = 10001;
    constexpr int32_t kKeptSkill = 10002;
    for (int32_t round = 0; round < maxRounds; ++round) {
        RoundPlayed played = PlayRound(Pick(id_monsterSql, kFirstSkill, "-1"));
        // A refused choice uses up no round: the second skill is tried at once, and the next round
        // begins with the first skill again.
        if (!played.accepted)
            played = PlayRound(Pick(id_monsterSql, kKeptSkill, "-1"));
        if (!played.accepted) {
            ADD_FAILURE() << "the server took no attack in round " << round;
            return std::nullopt;
        }
        if (played.end)
            return played.end;
    }
    ADD_FAILURE() << "the battle did not end within " << maxRounds << " rounds";
    return std::nullopt;
}
