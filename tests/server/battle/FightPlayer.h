#pragma once

#include "TestClient.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

MonsterChooseData Pick(int32_t id_monsterSql, int32_t id_choose, const std::string& info);
// How many of the item the bag text ("id_num|id_num_content|...") holds.
int32_t CountOf(const std::string& itemString, int32_t itemId);

// What the server sent once a battle ended.
struct FightEnd {
    FightFinish_S2C finish;
    std::optional<FightCatchMonster_S2C> caught;
    std::optional<GetInfo_S2C> info;
    std::optional<GetListUserMonster_S2C> monsters;
    std::optional<GetAllItem_S2C> items;
    std::optional<GetAllMissionInfo_S2C> missions;
    std::optional<GetArenaData_S2C> arena;
    // The monsters whose level rose, one message each, in the order they came.
    std::vector<SendAnyMonsterData_S2C> levelled;
    // Whether each levelled monster came before the whole collection.
    bool levelledFirst = true;
};

// The progress of a mission in the record; -1 when the role does not have it.
int32_t ProgressOf(const GetAllMissionInfo_S2C& missions, int32_t id);

struct RoundPlayed {
    bool accepted = false;
    std::optional<FightEnd> end;
};

// Plays a battle over a real connection as the client does: a choice, the round's playback, the
// replacement phase when the server's side replaces a fallen monster.
class FightPlayer {
public:
    FightPlayer(TestClient& client, int32_t id_info, int32_t id_fight)
        : m_Client(client), m_IdInfo(id_info), m_IdFight(id_fight) {}

    RoundPlayed PlayRound(const MonsterChooseData& choice);
    // Attacks with the monster's first skill (or the one every monster keeps) until the end.
    std::optional<FightEnd> AttackToEnd(int32_t id_monsterSql, int32_t maxRounds = 60);

private:
    // Reads the playback's follow-ups up to the answer of RoundFinish_C2S.
    std::optional<RoundFinish_S2C> ReadUntilRoundFinish(std::optional<FightEnd>& end);
    void Replace();

    TestClient& m_Client;
    int32_t m_IdInfo;
    int32_t m_IdFight;
};
