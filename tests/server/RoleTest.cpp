/*
 * Checks the state a role starts with, which names and species are refused, and how requests
 * change the role afterwards. The server pushes records unasked, after the answer to a creation or
 * an accepted change, so tests read the answer first and the push next. What was stored is checked
 * by logging in again and comparing the state pushed then. The tests of changes share a client,
 * its role id and the state from creation, and go through one helper that knows this order.
 */
#include "ServerFixture.h"
#include "state/MonsterInfo.h"

#include <algorithm>

namespace {

class RoleTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
    }
};

TEST_F(RoleTest, ANewRoleGetsItsStartingStatePushed) {
    auto client = Connect();
    int32_t id = client->Enter("starter", "pw1");
    ASSERT_EQ(client->CreateRole(id, "Hero", 27), 1);
    // The push follows the creation's answer, so it can only be collected after CreateRole has
    // read that answer.
    auto state = RoleSnapshot::Read(*client);
    ASSERT_TRUE(state);

    ASSERT_TRUE(state->info.info);
    // Refers into state, which has to stay alive for the checks below.
    const InfoData& info = *state->info.info;
    EXPECT_EQ(state->info.code, 1);
    EXPECT_EQ(info.id, id);
    EXPECT_EQ(info.userName, "Hero");
    EXPECT_EQ(info.userState, 1);
    EXPECT_EQ(info.pos, "1_61,10,65");
    EXPECT_EQ(info.id_transmit, 1);
    EXPECT_EQ(info.id_icon, 27);
    EXPECT_EQ(info.gold, 1000);
    EXPECT_EQ(info.level, 1);
    EXPECT_EQ(info.count_monster, 30);
    EXPECT_EQ(info.count_item, 20);

    ASSERT_EQ(state->monsters.count, 1);
    ASSERT_EQ(state->monsters.list.size(), 1u);
    const MonsterData& monster = state->monsters.list[0];
    EXPECT_GT(monster.id, 0);
    EXPECT_EQ(monster.id_monster, 27);
    EXPECT_EQ(monster.id_info, id);
    EXPECT_EQ(monster.level, 5);
    EXPECT_EQ(monster.id_quality, 4);
    MonsterInfo rebuilt;
    // Rebuilds the monster from the pushed record, so the expected hit points come from the game's
    // rules and not from a number written here.
    rebuilt.Init(nullptr, monster);
    EXPECT_EQ(monster.curHp, rebuilt.maxHp); // full, as the rules compute it
    EXPECT_GT(monster.curHp, 0);
    ASSERT_TRUE(monster.state_data);
    EXPECT_EQ(monster.state_data->state, 1); // in the team
    EXPECT_EQ(monster.state_data->num, 0);   // first slot
    // The species' three skills learned by level 5 in drawn order, one slot left empty.
    ASSERT_EQ(monster.listSkillId.size(), 4u);
    // The draw may put the skills in any order, so a sorted copy is compared and the empty slot is
    // left out.
    std::vector<int32_t> learned(monster.listSkillId.begin(), monster.listSkillId.begin() + 3);
    std::ranges::sort(learned);
    EXPECT_EQ(learned, (std::vector<int32_t>{10001, 10201, 10207}));
    EXPECT_EQ(monster.listSkillId[3], -1);
    ASSERT_TRUE(monster.attribute);
    std::vector<int32_t> values = {monster.attribute->hp,   monster.attribute->att,
                                   monster.attribute->def,  monster.attribute->satt,
                                   monster.attribute->sdef, monster.attribute->speed};
    // Which attributes get 31 is not fixed, so they are counted: three to five of the six must
    // have it, and all must lie within 0 to 31.
    EXPECT_GE(std::ranges::count(values, 31), 3);
    EXPECT_LT(std::ranges::count(values, 31), 6);
    EXPECT_TRUE(std::ranges::all_of(values, [](int32_t v) { return v >= 0 && v <= 31; }));

    EXPECT_EQ(state->items.code, 1);
    EXPECT_EQ(state->items.itemString, "20041_10|20011_5"); // seal cards and healing dew
    // For a role with id 7 this is "7|7|0|0".
    EXPECT_EQ(state->other.otherData, std::to_string(id) + "|" + std::to_string(id) + "|0|0");
    ASSERT_TRUE(state->arena.data);
    EXPECT_EQ(state->arena.data->id_info, id);
    EXPECT_EQ(state->arena.data->score, 0);
    EXPECT_EQ(state->missions.code, 1);
    ASSERT_TRUE(state->missions.dailyData);

    // The login after it pushes the same state, unasked.
    client.reset();
    auto again = Connect();
    again->Handshake();
    Login_S2C login = again->Login("starter", "pw1");
    EXPECT_EQ(login.userState, 1);
    auto loginState = RoleSnapshot::Read(*again);
    ASSERT_TRUE(loginState);
    // Equality covers every record of the snapshot, including skills and attributes that were
    // drawn at random: they must have been stored, not drawn again.
    EXPECT_EQ(*loginState, *state);
}

TEST_F(RoleTest, CreateRoleRefusals) {
    // Another account owns the name, so the first case meets a name in use, which has its own code
    // 4 where the other refusals give 0.
    auto taken = EnterWithRole("first", "Taken", 21);
    auto client = Connect();
    int32_t id = client->Enter("second", "pw2");
    struct Case {
        std::string name;
        int32_t species;
        int32_t code;
    };
    // All cases run on one account without a role, so a case that wrongly succeeded would also
    // spoil those after it. Names are measured by width, with each of these Chinese characters
    // counting two: eight make 16 and are refused, seven make 14 and pass, and 15 Latin letters
    // are one too many.
    const Case cases[] = {
        {"Taken", 21, 4},
        {"Fresh", 22, 0}, // not a starter
        {"Fresh", 0, 0},
        {"", 21, 0},
        {"   ", 21, 0},
        {"abcdefghijklmno", 21, 0}, // 15 characters
        {"line\nbreak", 21, 0},
        {"\xff\xfe", 21, 0},
        {"一二三四五六七八", 21, 0}, // width 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(client->CreateRole(id, c.name, c.species), c.code);
    }
    EXPECT_EQ(client->CreateRole(id, "一二三四五六七", 30), 1); // width 14
    // Takes the pushed state off the connection before the next request is sent.
    ASSERT_TRUE(RoleSnapshot::Read(*client));
    // Name and species would both be accepted for a new account, so the existing role is the
    // reason for this refusal.
    EXPECT_EQ(client->CreateRole(id, "Another", 30), 0); // one role per account
}

// Starts each test with a role of species 21 already made and its starting state kept for
// comparison.
class RoleChangeTest : public RoleTest {
protected:
    void SetUp() override {
        RoleTest::SetUp();
        m_Client = EnterWithRole("mover", "Mover", 21, &m_Start);
        m_Id = m_Start.info.info->id;
    }
    void TearDown() override {
        // The client goes before the base class stops the server, so no session of this test is
        // open by then.
        m_Client.reset();
        RoleTest::TearDown();
    }

    // Sends the request, checks its answer and, on success, the pushed role record.
    template <class Request, class Reply>
    std::optional<InfoData> Change(Request request, int32_t expectedCode) {
        // Callers fill in only the fields under test, and the role id is set here.
        request.id_info = m_Id;
        m_Client->Send(request);
        auto reply = m_Client->Expect<Reply>();
        EXPECT_TRUE(reply);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a missing reply is
        // reported above and left here by hand.
        if (!reply)
            return std::nullopt;
        EXPECT_EQ(reply->code, expectedCode);
        // No push is awaited after a refusal. The empty result therefore means either an expected
        // refusal or a failure already reported.
        if (expectedCode != 1)
            return std::nullopt;
        auto pushed = m_Client->Expect<GetInfo_S2C>();
        EXPECT_TRUE(pushed && pushed->info);
        return pushed && pushed->info ? pushed->info : std::nullopt;
    }

    // What a fresh login reports.
    std::optional<InfoData> CurrentInfo() {
        // Closes the old session before logging in, so the answer cannot come from that
        // connection.
        m_Client.reset();
        auto client = Connect();
        client->Handshake();
        EXPECT_EQ(client->Login("mover", "pwmover").code, 1);
        auto state = RoleSnapshot::Read(*client);
        // The new session replaces the old one, and later calls to Change go on with it.
        m_Client = std::move(client);
        return state ? state->info.info : std::nullopt;
    }

    std::unique_ptr<TestClient> m_Client;
    // The state pushed at creation, against which records asked for later are compared.
    RoleSnapshot m_Start;
    int32_t m_Id = 0;
};

TEST_F(RoleChangeTest, PositionUpdates) {
    struct Case {
        std::string pos;
        bool accepted;
    };
    // A position is a map id, an underscore and three finite numbers with commas between them. The
    // accepted cases come first, so each refused one has a changed position that it must leave
    // alone.
    const Case cases[] = {
        {"1_70.5,10,-3.25", true},
        {"1_0,0,0", true},
        {"2_1,2,3", false}, // no such map
        {"1_1,2", false},
        {"1_1,2,3,4", false},
        {"1", false},
        {"", false},
        {"x_1,2,3", false},
        {"1_a,2,3", false},
        {"1_nan,2,3", false},
        {"1_inf,2,3", false},
        {"1_1,2,3_4", false},
        {"1_" + std::string(80, '1') + ",2,3", false},
    };
    std::string last = "1_61,10,65";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        UpdateRolePos_C2S request;
        request.strPos = c.pos;
        auto info = Change<UpdateRolePos_C2S, UpdateRolePos_S2C>(request, c.accepted ? 1 : 0);
        if (c.accepted) {
            ASSERT_TRUE(info);
            // The text comes back exactly as sent, so "1_70.5,10,-3.25" is not reformatted.
            EXPECT_EQ(info->pos, c.pos);
            last = c.pos;
        }
    }
    auto info = CurrentInfo();
    ASSERT_TRUE(info);
    // After the eleven refusals this is still "1_0,0,0", the last accepted position.
    EXPECT_EQ(info->pos, last);
}

TEST_F(RoleChangeTest, IconOnlyToAnOwnedSpecies) {
    SwitchRoleIcon_C2S request;
    // The role was made with species 21 and owns nothing of species 27.
    request.id_icon = 27;
    Change<SwitchRoleIcon_C2S, SwitchRoleIcon_S2C>(request, 0);
    request.id_icon = 21;
    // The icon is 21 already, yet an accepted request still pushes the record.
    auto info = Change<SwitchRoleIcon_C2S, SwitchRoleIcon_S2C>(request, 1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->id_icon, 21);
}

TEST_F(RoleChangeTest, TransmitPointsAndTheReturnToThem) {
    SetTransmit_C2S transmit;
    transmit.id_transmit = 99;
    Change<SetTransmit_C2S, SetTransmit_S2C>(transmit, 0);
    transmit.id_transmit = -1;
    Change<SetTransmit_C2S, SetTransmit_S2C>(transmit, 0);
    transmit.id_transmit = 1;
    auto bound = Change<SetTransmit_C2S, SetTransmit_S2C>(transmit, 1);
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->id_transmit, 1);

    UpdateRolePos_C2S move;
    // Moves the role away first, since it starts at the very position the return leads to.
    move.strPos = "1_5,5,5";
    Change<UpdateRolePos_C2S, UpdateRolePos_S2C>(move, 1);

    // Sent without the Change helper because the reply carries a position of its own to check.
    SetRolePos_C2S back;
    back.id_info = m_Id;
    m_Client->Send(back);
    auto reply = m_Client->Expect<SetRolePos_S2C>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 1);
    EXPECT_EQ(reply->strPos, "1_61,10,65");
    auto pushed = m_Client->Expect<GetInfo_S2C>();
    ASSERT_TRUE(pushed && pushed->info);
    EXPECT_EQ(pushed->info->pos, "1_61,10,65");
}

TEST_F(RoleChangeTest, RecordsAskedForComeAsPushed) {
    GetInfo_C2S info;
    info.id_info = m_Id;
    m_Client->Send(info);
    auto infoReply = m_Client->Expect<GetInfo_S2C>();
    ASSERT_TRUE(infoReply);
    EXPECT_EQ(*infoReply, m_Start.info);
    GetListUserMonster_C2S monsters;
    monsters.id_info = m_Id;
    m_Client->Send(monsters);
    auto monstersReply = m_Client->Expect<GetListUserMonster_S2C>();
    ASSERT_TRUE(monstersReply);
    EXPECT_EQ(*monstersReply, m_Start.monsters);
    GetAllItem_C2S items;
    // The session belongs to m_Id, so any other id must be refused, whether or not such a role
    // exists.
    items.id_info = m_Id + 1; // another role's records are not given
    m_Client->Send(items);
    auto itemsReply = m_Client->Expect<GetAllItem_S2C>();
    ASSERT_TRUE(itemsReply);
    EXPECT_EQ(itemsReply->code, 0);
    // The string is absent, not merely empty: a refusal gives no item list at all.
    EXPECT_FALSE(itemsReply->itemString);
}

TEST_F(RoleChangeTest, RequestsNotServedYetAreRefused) {
    BeginFightMonster_C2S fight;
    fight.id_info = m_Id;
    fight.id_monster = 21;
    m_Client->Send(fight);
    auto fightReply = m_Client->Expect<BeginFightMonster_S2C>();
    ASSERT_TRUE(fightReply);
    // The request is well formed and names the session's own role, and it is answered with code 0,
    // so the client is not left waiting.
    EXPECT_EQ(fightReply->code, 0);
}

} // namespace
