/*
 * Plays arena and mission requests through the real client against a server and checks the
 * mirrored state, the broadcasts and the log. Two connections take part: m_Protocol prepares roles
 * and teams with bare records before the login, and Client() is the game client being checked. A
 * test creates a role, logs in, which already delivers one arena and one mission record, then
 * sends requests through ClientArenaModule and waits for the answer to show. Counts of broadcasts
 * therefore start at 1, not 0.
 */
#include "net/session/ClientArenaModule.h"
#include "net/session/ClientMissionModule.h"
#include "net/socket/NetMsg.h"
#include "support/FeatureSessionFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The record as the model writes it back: a missing text as an empty one.
ArenaData WithTexts(ArenaData data) {
    // A missing text and an empty one compare as different, so the server's record needs this
    // before it can equal the model's.
    data.listMonster = data.listMonster.value_or("");
    data.unlockBoxInfo = data.unlockBoxInfo.value_or("");
    return data;
}

class ArenaSessionTest : public FeatureSessionFixture {
protected:
    // Puts the role's first monster into the arena team over the protocol; the pushed record.
    ArenaData PlaceInArenaTeam(const RoleSnapshot& role, int32_t position) {
        // Needs a snapshot with an arena record and at least one monster, as both are read without
        // a check.
        UpOrDownArenaFightMonster_C2S request;
        request.id_info = role.arena.data->id_info;
        request.id_monsterSql = role.monsters.list.at(0).id;
        request.id_pos = position;
        m_Protocol->Send(request);
        // The answer is taken first and the pushed arena record after it, the order in which the
        // server sends them.
        std::optional<UpOrDownArenaFightMonster_S2C> answer =
            m_Protocol->Expect<UpOrDownArenaFightMonster_S2C>();
        EXPECT_TRUE(answer && answer->code == 1);
        std::optional<GetArenaData_S2C> pushed = m_Protocol->Expect<GetArenaData_S2C>();
        // Without a pushed record the caller gets a default ArenaData, so its later comparison
        // fails instead of the helper crashing.
        return pushed && pushed->data ? *pushed->data : ArenaData{};
    }

    static ClientArenaModule& Arena() { return ClientArenaModule::Instance(); }
    // Usable only after a login has brought the arena record, since the pointer is dereferenced
    // unchecked.
    static ArenaInfo& ArenaState() { return *Game().arenaInfo; }
    static int32_t FirstMonsterId() { return Role().listMonsterInfo.at(0)->id; }

    // Waits on the team text, for instance "17_3" for monster 17 at position 3, because every
    // successful edit ends in a pushed record that changes it.
    bool WaitForTeam(const std::string& listMonster) {
        return Client().WaitFor([&] { return ArenaState().listMonster == listMonster; });
    }

    void ExpectTeamLinksTheFirstMonsterAt(int32_t position) {
        ASSERT_EQ(ArenaState().listFMInfo.size(), 1u);
        EXPECT_EQ(ArenaState().listFMInfo[0]->id_pos, position);
        // Compares addresses: the team has to point at the object in the role's own collection,
        // not at an equal copy.
        EXPECT_EQ(ArenaState().listFMInfo[0]->monsterInfo, Role().listMonsterInfo.at(0).get());
    }
};

TEST_F(ArenaSessionTest, LoginMirrorsTheArenaRecordAndTheMissionsTheServerHolds) {
    const RoleSnapshot created = CreateRole("mirror", "Mirror", 27);
    // Done before the login, so the client can learn of the team only from the record it receives
    // while logging in.
    const ArenaData arena = PlaceInArenaTeam(created, 2);
    LogIn("mirror");

    EXPECT_EQ(ArenaState().GetArenaData(), WithTexts(arena));
    EXPECT_EQ(ArenaState().listMonster, std::to_string(created.monsters.list.at(0).id) + "_2");
    ExpectTeamLinksTheFirstMonsterAt(2);
    // m_TeamsBroadcast holds the team text as it stood at each arena broadcast. One entry with the
    // final text means that listeners were not called before the record was stored.
    EXPECT_EQ(m_TeamsBroadcast, std::vector<std::string>{arena.listMonster.value_or("")})
        << "broadcast once the record is in";

    const MissionInfo& missions = *Game().missionInfo;
    EXPECT_EQ(missions.listMissionItemData, created.missions.listMissionItemData);
    EXPECT_EQ(missions.dailyData, created.missions.dailyData.value_or(DailyData{}));
    EXPECT_FALSE(missions.listMissionItemData.empty());
    EXPECT_EQ(Broadcasts(EventListenerType::UpdateMissionInfo), 1);
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

TEST_F(ArenaSessionTest, AskedRecordsAreMirroredAndBroadcastAgain) {
    CreateRole("asker", "Asker", 21);
    LogIn("asker");
    // Raw addresses are kept to show below that a repeated record updates the same objects, so
    // pointers held elsewhere stay good.
    ArenaInfo* arena = Game().arenaInfo.get();
    MissionInfo* missions = Game().missionInfo.get();
    Arena().GetArenaData_C2S();
    // The login made the first broadcast, so the answer to this request is the second.
    ASSERT_TRUE(Client().WaitFor([this] { return Broadcasts(EventListenerType::UpdateArenaInfo) == 2; }));
    ClientMissionModule::Instance().GetAllMissionInfo_C2S();
    ASSERT_TRUE(Client().WaitFor([this] { return Broadcasts(EventListenerType::UpdateMissionInfo) == 2; }));
    EXPECT_EQ(Game().arenaInfo.get(), arena) << "made on first use only";
    EXPECT_EQ(Game().missionInfo.get(), missions);
}

TEST_F(ArenaSessionTest, TeamEditsLeadToThePushedRecordAndTheNewTeam) {
    CreateRole("editor", "Editor", 30);
    LogIn("editor");
    const std::string id = std::to_string(FirstMonsterId());
    EXPECT_EQ(ArenaState().listMonster, "");

    Arena().UpOrDownArenaFightMonster_C2S(FirstMonsterId(), 3);
    ASSERT_TRUE(WaitForTeam(id + "_3"));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "客户端收到，更换队伍成员成功"));
    ExpectTeamLinksTheFirstMonsterAt(3);

    // Moves whatever stands at position 3 to position 0.
    Arena().SortArenaFightMonsterTeam_C2S(3, 0);
    ASSERT_TRUE(WaitForTeam(id + "_0"));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "客户端收到，修改队伍位置成功"));
    ExpectTeamLinksTheFirstMonsterAt(0);

    // A monster id of -1 clears the position, which here empties the team.
    Arena().UpOrDownArenaFightMonster_C2S(-1, 0);
    ASSERT_TRUE(WaitForTeam(""));
    EXPECT_TRUE(ArenaState().listFMInfo.empty());
    // One broadcast for the login and one for each edit, each with the new text already in place.
    // The extra parentheses keep the macro from splitting its argument at the commas.
    EXPECT_EQ(m_TeamsBroadcast, (std::vector<std::string>{"", id + "_3", id + "_0", ""}));
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

TEST_F(ArenaSessionTest, ANewCollectionRelinksTheArenaTeam) {
    const RoleSnapshot created = CreateRole("relinker", "Relinker", 21);
    PlaceInArenaTeam(created, 1);
    LogIn("relinker");
    ExpectTeamLinksTheFirstMonsterAt(1);
    // Taken after the login, which may already have broadcast the collection, so only the increase
    // counts.
    const int collections = Broadcasts(EventListenerType::UpdateAllMonsterInfo);

    auto request = std::make_unique<GetListUserMonster_C2S>();
    request->id_info = Game().id_info;
    NetMsg::SendMsg(GetListUserMonster_C2S::Id, std::move(request));
    ASSERT_TRUE(Client().WaitFor(
        [&] { return Broadcasts(EventListenerType::UpdateAllMonsterInfo) == collections + 1; }));
    // The new collection may hold its monsters at other addresses, so the team has to be linked
    // again although no arena record was asked for. A stale pointer would fail the address check.
    ExpectTeamLinksTheFirstMonsterAt(1);
    EXPECT_EQ(ArenaState().listFMInfo[0]->monsterInfo->id, created.monsters.list.at(0).id);
}

TEST_F(ArenaSessionTest, RankingRequestFillsTheRankingAndTheOwnPlace) {
    CreateRole("elder", "Elder", 21);
    CreateRole("younger", "Younger", 30);
    LogIn("younger");
    // -1 stands for no known place until a ranking arrives.
    EXPECT_EQ(Arena().num_mine, -1);

    Arena().GetRankInfo_C2S();
    ASSERT_TRUE(Client().WaitFor([this] { return Broadcasts(EventListenerType::UpdateArenaRank) == 1; }));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "客户端收到，GetRankInfo_S2C成功"));
    ASSERT_EQ(Arena().listArenaRankInfo.size(), 2u);
    // Places count from 0, so 1 is the second row, and it matches the index used for the own row
    // below.
    EXPECT_EQ(Arena().num_mine, 1) << "the older role first on equal scores";
    const ArenaRankInfo* mine = Arena().GetRankInfoByIndex(1);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->id_info, Game().id_info);
    EXPECT_EQ(mine->name, "Younger");
    EXPECT_EQ(mine->level, 1);
    EXPECT_EQ(mine->id_icon, 30);
    EXPECT_EQ(mine->score, 0);
    EXPECT_EQ(Arena().GetRankInfoByIndex(0)->name, "Elder");
    // Two rows make 0 and 1 the valid indexes; one step outside on either side gives null.
    EXPECT_EQ(Arena().GetRankInfoByIndex(2), nullptr);
    EXPECT_EQ(Arena().GetRankInfoByIndex(-1), nullptr);
}

// Role names may hold underscores (the ranking row's separator) and any other printable character;
// each must come back whole from the row.
TEST_F(ArenaSessionTest, RankingKeepsNamesWithUnderscoresAndEveryAcceptedCharacter) {
    // In a row the name has three fields before it and the score after it, so it has to be taken
    // as everything between them. With "a_1_2_3" and score 0 the row ends in "_a_1_2_3_0", and
    // only the last underscore belongs to the row.
    const std::vector<std::string> names = {"_",     "__a__",      "a_1_2_3",      "名_字|,;:'\"\\%",
                                            "1 _ 2", "😀_\u3000x_", "<&>#!?@$^*()", "+=~`-_{}[]/."};
    // The roles are created in list order and have equal scores, so the older one ranks higher and
    // place k must show names[k].
    for (size_t k = 0; k < names.size(); ++k)
        CreateRole("under" + std::to_string(k), names[k], 21);
    LogIn("under0");

    Arena().GetRankInfo_C2S();
    ASSERT_TRUE(Client().WaitFor([this] { return Broadcasts(EventListenerType::UpdateArenaRank) == 1; }));
    ASSERT_EQ(Arena().listArenaRankInfo.size(), names.size());
    for (size_t k = 0; k < names.size(); ++k) {
        const ArenaRankInfo* row = Arena().GetRankInfoByIndex(static_cast<int32_t>(k));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, names[k]) << "place " << k;
        EXPECT_EQ(row->level, 1);
        EXPECT_EQ(row->id_icon, 21);
        EXPECT_EQ(row->score, 0);
    }
}

// One request the server turns down: a label for failure messages, the call that sends it, and the
// error line expected in return.
struct RefusedRequest {
    const char* what;
    std::function<void(ClientArenaModule&)> send;
    const char* error;
};

TEST_F(ArenaSessionTest, RefusedRequestsAreLoggedAsErrorsAndChangeNothing) {
    CreateRole("refused", "Refused", 27);
    LogIn("refused");
    const ArenaData before = ArenaState().GetArenaData();
    // The six error texts differ from one another, so a wait cannot be satisfied by the line of an
    // earlier request.
    const std::vector<RefusedRequest> requests = {
        {"a monster the role does not own",
         [](ClientArenaModule& m) { m.UpOrDownArenaFightMonster_C2S(999999, 0); },
         "客户端收到，更换队伍成员失败"},
        {"two empty positions", [](ClientArenaModule& m) { m.SortArenaFightMonsterTeam_C2S(1, 2); },
         "客户端收到，修改队伍位置失败"},
        {"a match with no team", [](ClientArenaModule& m) { m.ArenaMatch_C2S(true); },
         "客户端收到，匹配对战失败"},
        {"a computer opponent", [](ClientArenaModule& m) { m.MatchActorOrNpc_C2S(1); },
         "客户端收到，MatchNpc_S2C失败"},
        {"unlocking a box the role lacks", [](ClientArenaModule& m) { m.UnlockArenaBox_C2S(0); },
         "客户端收到，解锁宝箱失败"},
        {"opening a box the role lacks", [](ClientArenaModule& m) { m.OpenArenaBox_C2S(0); },
         "客户端收到，宝箱完成开启失败"},
    };
    for (const RefusedRequest& request : requests) {
        request.send(Arena());
        EXPECT_TRUE(WaitForLog(LogLevel::Error, request.error)) << request.what;
    }
    // Compares the whole record, so a change to score, boxes or team by any of the refusals would
    // show.
    EXPECT_EQ(ArenaState().GetArenaData(), before);
    EXPECT_EQ(Broadcasts(EventListenerType::UpdateArenaInfo), 1) << "only the login's record";
}

TEST_F(ArenaSessionTest, RefusedBoxFinishRedrawsTheArena) {
    CreateRole("finisher", "Finisher", 21);
    LogIn("finisher");
    // The new role has no box to finish, so the request is refused.
    Arena().FinishArenaBox_C2S();
    ASSERT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，宝箱完成解锁失败"));
    // Unlike the refusals in the test above, this one broadcasts again: once for the login and
    // once for the refusal.
    EXPECT_EQ(Broadcasts(EventListenerType::UpdateArenaInfo), 2);
    EXPECT_EQ(m_TeamsBroadcast.size(), 2u);
}

TEST_F(ArenaSessionTest, CancelledMatchIsAnswered) {
    CreateRole("canceller", "Canceller", 30);
    LogIn("canceller");
    // false withdraws from matching. It succeeds without a team, whereas asking for a match with
    // true is refused in that state.
    Arena().ArenaMatch_C2S(false);
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，匹配对战成功"));
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

} // namespace
