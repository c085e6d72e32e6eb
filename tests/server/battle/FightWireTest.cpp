/*
 * Plays battles against a started server over a client connection and compares what the server
 * pushes at the end with what the role had at login. Enter has to run first: it stores the
 * connection, the login snapshot in m_State and the two ids the later requests carry. A battle is
 * then opened with a start request and played by a FightPlayer, which needs only the connection,
 * the role and the battle id, so a new one can carry on a battle already under way. Several tests
 * also drop the connection or restart the server to check that the save holds the same state.
 */
#include "FightPlayer.h"
#include "ServerFixture.h"

#include "base/Log.h"
#include "state/Define.h"

#include <string>

namespace {

constexpr int32_t kStarter = 21;
constexpr int32_t kSealCard = 20041;
constexpr int32_t kHealingDew = 20011;
// A species and level the first wild group offers, and the NPC block whose team is two level-5 monsters.
constexpr int32_t kWildSpecies = 4;
constexpr int32_t kWildLevel = 2;
constexpr int32_t kNpcBlock = 21;
// The first story mission: beat three wild monsters.
constexpr int32_t kBeatWildMission = 10001;

class FightWireTest : public ServerFixture {
protected:
    // The fixed seed keeps the server's draws repeatable, so outcomes that hang on chance, such as
    // a catch or a win, do not change from run to run. Restarts pass the same options.
    server::ServerOptions Options() const {
        server::ServerOptions options = ServerFixture::Options();
        options.randomSeed = 1;
        return options;
    }
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer(Options());
    }
    // The client is closed before the base class takes the server down, so no connection is left
    // open on a stopping server.
    void TearDown() override {
        m_Client.reset();
        ServerFixture::TearDown();
    }

    // The account name is used as the role's name too, which is why the arena test can expect
    // "arena" as its own side's name. The role starts with one chosen monster, whose id is kept
    // for later picks.
    void Enter(const std::string& account) {
        m_Client = EnterWithRole(account, account, kStarter, &m_State);
        m_IdInfo = m_State.info.info->id;
        m_Starter = m_State.monsters.list.at(0).id;
    }

    // When no answer arrives a default message is returned, so callers can look at the code
    // without testing an optional first. The same holds for StartNpc and Again.
    BeginFightMonster_S2C StartWild(int32_t species = kWildSpecies, int32_t level = kWildLevel) {
        BeginFightMonster_C2S request;
        request.id_info = m_IdInfo;
        request.id_monster = species;
        request.id_level = level;
        m_Client->Send(request);
        return m_Client->Expect<BeginFightMonster_S2C>().value_or(BeginFightMonster_S2C{});
    }

    BeginFightNpc_S2C StartNpc(int32_t id_npc) {
        BeginFightNpc_C2S request;
        request.id_info = m_IdInfo;
        request.id_npc = id_npc;
        // The battle type is fixed to NpcBlock, so an NPC that exists but blocks nothing can be
        // used to provoke a refusal.
        request.id_fightType = static_cast<int32_t>(FightType::NpcBlock);
        m_Client->Send(request);
        return m_Client->Expect<BeginFightNpc_S2C>().value_or(BeginFightNpc_S2C{});
    }

    // Asks for the state of a battle. The answer repeats the given type, and its code is 1 while
    // the battle is open and 0 once it is over.
    ConnectAgain_S2C Again(int32_t id_fight, int32_t type) {
        ConnectAgain_C2S request;
        request.id_fight = id_fight;
        request.id_info = m_IdInfo;
        request.type = type;
        m_Client->Send(request);
        return m_Client->Expect<ConnectAgain_S2C>().value_or(ConnectAgain_S2C{});
    }

    // Logs the account in on a new connection; returns the login answer, the pushes read into
    // `m_Pushed`.
    Login_S2C LogInAgain(const std::string& account) {
        // Assigning the new connection destroys the old client. The handshake has to precede the
        // login, and the snapshot is read right after it because the server pushes the role's
        // records then. m_State is left alone, so the first login stays available for comparison.
        m_Client = Connect();
        m_Client->Handshake();
        Login_S2C login = m_Client->Login(account, "pw" + account);
        std::optional<RoleSnapshot> pushed = RoleSnapshot::Read(*m_Client);
        EXPECT_TRUE(pushed);
        m_Pushed = pushed.value_or(RoleSnapshot{});
        return login;
    }

    int32_t DewsAtStart() const { return CountOf(m_State.items.itemString.value_or(""), kHealingDew); }
    int32_t DewsPushed() const { return CountOf(m_Pushed.items.itemString.value_or(""), kHealingDew); }

    // Heals the role's own monster: a round that cannot end the battle on the role's side.
    void PlayHealingRound(int32_t id_fight) {
        // Each call spends one healing dew, which the callers count on in their bag checks. The
        // ASSERTs leave only this helper, so after a failure the calling test still runs on.
        FightPlayer player(*m_Client, m_IdInfo, id_fight);
        RoundPlayed played = player.PlayRound(Pick(m_Starter, kHealingDew, std::to_string(m_Starter)));
        ASSERT_TRUE(played.accepted);
        ASSERT_FALSE(played.end);
    }

    // The pointer leads into the given list and is valid only as long as that list lives; null
    // means the role does not own the monster.
    const MonsterData* Owned(const GetListUserMonster_S2C& list, int32_t id) const {
        for (const MonsterData& monster : list.list) {
            if (monster.id == id)
                return &monster;
        }
        return nullptr;
    }

    std::unique_ptr<TestClient> m_Client;
    RoleSnapshot m_State;
    RoleSnapshot m_Pushed;
    int32_t m_IdInfo = 0;
    int32_t m_Starter = 0;
};

TEST_F(FightWireTest, WildBattleWonKeepsExperienceGoldAndHitPoints) {
    Enter("winner");
    // Capturing starts before the battle does, so that the log check further down covers the wild
    // monster's choices from the first round.
    CapturedLog log;
    BeginFightMonster_S2C start = StartWild();
    ASSERT_EQ(start.code, 1);
    const int32_t id_fight = start.fightData->id_fight;
    EXPECT_EQ(start.fightData->fightType, static_cast<int32_t>(FightType::WildMonster));

    std::optional<FightEnd> end = FightPlayer(*m_Client, m_IdInfo, id_fight).AttackToEnd(m_Starter);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->finish.finishType, static_cast<int32_t>(FinishType::win_three));
    // At level 2 this is 10 role experience, and the gold below rises by 20.
    EXPECT_EQ(end->finish.exp_role, 5 * kWildLevel);
    ASSERT_TRUE(end->info && end->monsters);
    EXPECT_EQ(end->info->info->gold, m_State.info.info->gold + 10 * kWildLevel);
    // 10 role experience at level 1 with 0: the 8 that level needs raise it, 2 are left in level 2.
    ASSERT_EQ(m_State.info.info->level, 1);
    // The expected level 2 with 2 experience holds only from this starting point, so it is
    // asserted before the sums are compared.
    ASSERT_EQ(m_State.info.info->exp, 0);
    EXPECT_EQ(end->info->info->level, 2);
    EXPECT_EQ(end->info->info->exp, 2);
    const MonsterData* starter = Owned(*end->monsters, m_Starter);
    ASSERT_NE(starter, nullptr);
    EXPECT_GT(starter->exp, m_State.monsters.list.at(0).exp);
    EXPECT_TRUE(end->levelled.empty()) << "no level rose";
    // Skill slots that are not filled hold -1. Looking one up in the skill table would log exactly
    // this error.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Skill表里没有该数据，id = -1"))
        << "the wild monster's choice looks at its filled slots only";
    EXPECT_GT(starter->curHp, 0) << "hit points after the battle are kept, not left at full (-1)";
    EXPECT_FALSE(end->items) << "nothing was spent or won in the bag";
    ASSERT_TRUE(end->missions);
    EXPECT_EQ(ProgressOf(m_State.missions, kBeatWildMission), 0);
    // One win moves the mission from 0 to 1 of the three it needs.
    EXPECT_EQ(ProgressOf(*end->missions, kBeatWildMission), 1);
    EXPECT_EQ(Again(id_fight, 2).code, 0) << "the battle is over";

    // What was pushed is what the save holds.
    m_Client->Shutdown();
    StopServer();
    StartServer(Options());
    Login_S2C login = LogInAgain("winner");
    // A battle id of -1 at login means that no battle is waiting to be resumed, so the finished
    // one was closed in the save as well.
    EXPECT_EQ(login.id_fight, -1);
}

TEST_F(FightWireTest, CaughtMonsterJoinsTheCollectionAndTheCardsAreGone) {
    Enter("catcher");
    BeginFightMonster_S2C start = StartWild();
    ASSERT_EQ(start.code, 1);
    FightPlayer player(*m_Client, m_IdInfo, start.fightData->id_fight);
    const int32_t cards = CountOf(m_State.items.itemString.value_or(""), kSealCard);
    ASSERT_GT(cards, 0);
    std::optional<FightEnd> end;
    int32_t thrown = 0;
    // The number of cards bounds the loop, so a run without a catch ends with a clear message and
    // does not go on throwing cards the role no longer has.
    while (!end && thrown < cards) {
        // A throw is chosen with 0 as the chosen id and the card's id in the info text, unlike the
        // healing round, where the item is the chosen id and the info names the monster.
        RoundPlayed played = player.PlayRound(Pick(m_Starter, 0, "-1_" + std::to_string(kSealCard)));
        ASSERT_TRUE(played.accepted) << "throw " << thrown;
        ++thrown;
        end = played.end;
    }
    ASSERT_TRUE(end) << "no catch with " << cards << " cards";
    ASSERT_EQ(end->finish.finishType, static_cast<int32_t>(FinishType::catchMonster));
    ASSERT_TRUE(end->caught && end->monsters && end->items);
    // id_monsterSql identifies the new monster among the role's own, while id_monster is its
    // species, so the lookup uses the first and the check after it the second.
    const MonsterData* caught = Owned(*end->monsters, end->caught->id_monsterSql);
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(caught->id_monster, kWildSpecies);
    EXPECT_EQ(caught->level, kWildLevel);
    EXPECT_EQ(end->monsters->list.size(), m_State.monsters.list.size() + 1);
    EXPECT_EQ(CountOf(end->items->itemString.value_or(""), kSealCard), cards - thrown);

    // Asking for the bag again shows that the pushed text was not just a message: a separate
    // request gives the same count.
    GetAllItem_C2S ask;
    ask.id_info = m_IdInfo;
    m_Client->Send(ask);
    std::optional<GetAllItem_S2C> bag = m_Client->Expect<GetAllItem_S2C>();
    ASSERT_TRUE(bag);
    EXPECT_EQ(CountOf(bag->itemString.value_or(""), kSealCard), cards - thrown);
}

TEST_F(FightWireTest, NpcBlockWonIsClearedAndCannotBeFoughtAgain) {
    Enter("blocker");
    BeginFightNpc_S2C start = StartNpc(kNpcBlock);
    ASSERT_EQ(start.code, 1);
    EXPECT_EQ(start.id_team, 0);
    EXPECT_EQ(start.listFMata.size(), 2u) << "the NPC row's team";

    std::optional<FightEnd> end = FightPlayer(*m_Client, m_IdInfo, start.id_fight).AttackToEnd(m_Starter);
    ASSERT_TRUE(end);
    ASSERT_EQ(end->finish.finishType, static_cast<int32_t>(FinishType::win_three));
    ASSERT_TRUE(end->info);
    // The role has cleared no other block, so the list text is the bare id with no separator.
    EXPECT_EQ(end->info->info->listNpcBlockId.value_or(""), std::to_string(kNpcBlock));
    // Two level-5 monsters raise the starter from 5 to 6; the level-up reaches the client on its
    // own, before the collection, so its skill learning starts.
    ASSERT_TRUE(end->monsters);
    const MonsterData* starter = Owned(*end->monsters, m_Starter);
    ASSERT_NE(starter, nullptr);
    ASSERT_GT(starter->level, m_State.monsters.list.at(0).level);
    ASSERT_EQ(end->levelled.size(), 1u);
    // One message carrying one monster: the levels gained over the battle are not spread over
    // several pushes.
    ASSERT_EQ(end->levelled[0].list.size(), 1u);
    EXPECT_EQ(end->levelled[0].list[0].id, m_Starter);
    EXPECT_EQ(end->levelled[0].list[0].level, starter->level);
    EXPECT_TRUE(end->levelledFirst);

    // This request comes from the same connection right after the win, so the refusal has to work
    // without a new login.
    EXPECT_EQ(StartNpc(kNpcBlock).code, 0) << "a cleared block is not fought again";
}

TEST_F(FightWireTest, ArenaMatchIsFoughtWithTheArenaTeamAndRaisesTheScore) {
    Enter("arena");
    // The arena team is separate from the ordinary one, so the starter is placed in it before a
    // match is asked for. The placement is answered with its own code and then with the arena
    // data.
    UpOrDownArenaFightMonster_C2S place;
    place.id_info = m_IdInfo;
    place.id_monsterSql = m_Starter;
    place.id_pos = 0;
    m_Client->Send(place);
    ASSERT_EQ(
        m_Client->Expect<UpOrDownArenaFightMonster_S2C>().value_or(UpOrDownArenaFightMonster_S2C{}).code, 1);
    ASSERT_TRUE(m_Client->Expect<GetArenaData_S2C>());

    ArenaMatch_C2S match;
    match.id_info = m_IdInfo;
    match.isSure = true;
    m_Client->Send(match);
    // The battle's start is read before the answer to the match request, and it supplies the
    // battle id the player needs.
    std::optional<BeginFightArena_S2C> start = m_Client->Expect<BeginFightArena_S2C>();
    ASSERT_TRUE(start);
    ASSERT_EQ(start->code, 1);
    EXPECT_EQ(start->id_team, 0);
    EXPECT_EQ(start->name_mine, "arena");
    EXPECT_FALSE(start->listFMata.empty());
    ASSERT_EQ(m_Client->Expect<ArenaMatch_S2C>().value_or(ArenaMatch_S2C{}).code, 1);

    std::optional<FightEnd> end = FightPlayer(*m_Client, m_IdInfo, start->id_fight).AttackToEnd(m_Starter);
    ASSERT_TRUE(end);
    ASSERT_EQ(end->finish.finishType, static_cast<int32_t>(FinishType::win_three));
    ASSERT_TRUE(end->arena && end->items);
    // The role starts without any score, so a first win worth 10 sets both the current and the
    // best score.
    EXPECT_EQ(end->arena->data->score, 10);
    EXPECT_EQ(end->arena->data->score_max, 10);
    EXPECT_EQ(CountOf(end->items->itemString.value_or(""), 20061), 1) << "a locked box of grade 0";
}

TEST_F(FightWireTest, StartsNoTableOffersAreRefused) {
    Enter("refused");
    struct Case {
        const char* what;
        int32_t species;
        int32_t level;
    };
    // The first case uses a species that is offered, only not at level 3, so it shows that species
    // and level are checked as a pair and not each alone.
    for (const Case& c :
         {Case{"a level no group offers the species at", kWildSpecies, 3},
          Case{"a species no group offers", 999, kWildLevel}, Case{"a level of zero", kWildSpecies, 0}}) {
        EXPECT_EQ(StartWild(c.species, c.level).code, 0) << c.what;
    }
    EXPECT_EQ(StartNpc(1).code, 0) << "an NPC that is no block";
    EXPECT_EQ(StartNpc(99999).code, 0) << "an NPC the table does not know";
    // A refused start could still have stored a battle. A login that reports -1 rules that out for
    // all five requests.
    EXPECT_EQ(LogInAgain("refused").id_fight, -1) << "no battle was left behind";
}

TEST_F(FightWireTest, BattleResumesAfterTheClientReconnects) {
    Enter("returner");
    BeginFightMonster_S2C start = StartWild();
    ASSERT_EQ(start.code, 1);
    const int32_t id_fight = start.fightData->id_fight;
    // One finished round gives the resumed battle something to prove: round 2 and one dew less.
    PlayHealingRound(id_fight);
    m_Client->Shutdown();

    Login_S2C login = LogInAgain("returner");
    EXPECT_EQ(login.id_fight, id_fight);
    // The battle is still open here, so the bag shown at login already has to take off what its
    // rounds used.
    EXPECT_EQ(DewsPushed(), DewsAtStart() - 1) << "the bag at login counts what the battle spent";
    ConnectAgain_S2C again = Again(id_fight, 1);
    ASSERT_EQ(again.code, 1);
    EXPECT_EQ(again.type, 1);
    EXPECT_EQ(again.fightData->id_fight, id_fight);
    EXPECT_EQ(again.fightData->curRound, 2);

    // The battle is played to its end on the new connection, which shows that the resumed state
    // accepts choices and is not merely readable.
    std::optional<FightEnd> end = FightPlayer(*m_Client, m_IdInfo, id_fight).AttackToEnd(m_Starter);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->finish.finishType, static_cast<int32_t>(FinishType::win_three));
    ConnectAgain_S2C over = Again(id_fight, 2);
    EXPECT_EQ(over.code, 0);
    // A refusal repeats the type that was asked for as well.
    EXPECT_EQ(over.type, 2);
}

TEST_F(FightWireTest, BattleSurvivesAServerRestart) {
    Enter("survivor");
    BeginFightMonster_S2C start = StartWild();
    ASSERT_EQ(start.code, 1);
    const int32_t id_fight = start.fightData->id_fight;
    PlayHealingRound(id_fight);
    PlayHealingRound(id_fight);
    // This picture of the battle is taken before the connection and the server go away, since it
    // is what the restarted server's answer is measured against.
    ConnectAgain_S2C before = Again(id_fight, 2);
    ASSERT_EQ(before.code, 1);
    m_Client->Shutdown();
    StopServer();

    StartServer(Options());
    Login_S2C login = LogInAgain("survivor");
    EXPECT_EQ(login.id_fight, id_fight);
    EXPECT_EQ(DewsPushed(), DewsAtStart() - 2);
    ConnectAgain_S2C after = Again(id_fight, 1);
    ASSERT_EQ(after.code, 1);
    // The two requests differ in type, 2 before and 1 after, but the battle data must be equal in
    // every field.
    EXPECT_EQ(after.fightData, before.fightData) << "the replayed battle is the one left";

    std::optional<FightEnd> end = FightPlayer(*m_Client, m_IdInfo, id_fight).AttackToEnd(m_Starter);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->finish.finishType, static_cast<int32_t>(FinishType::win_three));
    ASSERT_TRUE(end->items);
    // The dews were used in rounds played before the stop, so the final bag is right only if those
    // rounds are counted exactly once: two fewer, neither none nor four.
    EXPECT_EQ(CountOf(end->items->itemString.value_or(""), kHealingDew), DewsAtStart() - 2)
        << "the items spent before the restart count";
}

} // namespace
