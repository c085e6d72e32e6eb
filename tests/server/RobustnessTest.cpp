/*
 * Sends a running server broken frames, random bytes, out-of-range values and too much traffic
 * over real connections, then checks that it refuses or closes what it should and still serves
 * other clients. Raw frames come from a small builder that can carry invalid content, while
 * well-formed records go through the client's own Send. Time moves only when a test advances the
 * fixture's clock, so limits given in seconds are met exactly. Tests that count frames per second
 * read the pending answers before they advance it, because the server must have taken those frames
 * in the earlier second.
 */
#include "ServerFixture.h"

#include "net/proto/NetUtilcs.h"

#include <algorithm>
#include <functional>
#include <random>

namespace {

class RobustnessTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
    }
};

// Builds a frame by hand so that the payload need not decode. The header is four bytes, payload
// length and then id, both low byte first: 300 payload bytes with id 3 start 2c 01 03 00. The
// length has 16 bits, so a payload must stay at or below 65535 bytes or the header would announce
// fewer than follow.
std::vector<uint8_t> Frame(uint16_t id, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> frame(4 + payload.size());
    frame[0] = static_cast<uint8_t>(payload.size() & 0xff);
    frame[1] = static_cast<uint8_t>(payload.size() >> 8);
    frame[2] = static_cast<uint8_t>(id & 0xff);
    frame[3] = static_cast<uint8_t>(id >> 8);
    std::copy(payload.begin(), payload.end(), frame.begin() + 4);
    return frame;
}

TEST_F(RobustnessTest, MalformedRequestsAreRefusedAndTheServerGoesOn) {
    struct Case {
        const char* name;
        std::vector<uint8_t> frame;
        uint16_t answerId; // 0xffff: no answer expected
    };
    const Case cases[] = {
        // Login_C2S whose account entry claims 200 bytes that are not there.
        {"entry longer than the payload", Frame(3, {0, 3, 200, 'a', 'b', 'c', 'd'}), 4},
        // Login_C2S with an int where the account string belongs.
        {"entry of the wrong kind", Frame(3, {0, 1, 4, 1, 0, 0, 0}), 4},
        // Login_C2S with a property index beyond its two properties.
        {"index beyond the record", Frame(3, {9, 3, 1, 'x'}), 4},
        // Login_C2S with a negative long length.
        {"negative long length", Frame(3, {0, 3, 0, 0xff, 0xff, 0xff, 0xff, 'x'}), 4},
        // Register_C2S whose UserData holds garbage.
        {"garbage nested record", Frame(1, {0, 14, 6, 7, 7, 7, 7, 7, 7}), 2},
        {"unknown id", Frame(5, {1, 2, 3, 4}), 0xffff},
        {"server-only id", Frame(2, {0, 1, 4, 1, 0, 0, 0}), 0xffff},
        {"empty handshake", Frame(0, {}), 0},
    };
    // The cases share one connection, so each one also shows that the bad frame before it did not
    // end the session.
    auto client = Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->SendRaw(c.frame);
        // Nothing is read here, but a stray answer would not go unnoticed: the last case expects
        // id 0 and would receive the stray message first.
        if (c.answerId == 0xffff)
            continue;
        auto answer = client->Receive();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->ProtoId, c.answerId);
    }

    // Random bytes, a frame cut short, then the peer goes away mid-frame.
    std::mt19937 random(7);
    // The seed is fixed, so each run sends the same 20000 bytes.
    std::vector<uint8_t> noise(20000);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    auto noisy = Connect();
    noisy->SendRaw(noise);
    // After the noise the server need not be at a frame boundary, so these bytes may be taken as
    // the rest of a frame that the noise began.
    noisy->SendRaw(Frame(3, std::vector<uint8_t>(60000, 0x41)));
    auto cut = Connect();
    std::vector<uint8_t> half = Frame(1, std::vector<uint8_t>(1000, 3));
    // The header still announces 1000 bytes, but only 496 of them follow its four.
    half.resize(500);
    cut->SendRaw(half);
    cut.reset();
    noisy.reset();

    // A new account, a role and its pushed state take the server through its normal work, which
    // shows more than an accepted connection would.
    auto fresh = Connect();
    int32_t id = fresh->Enter("survivor", "pw12");
    EXPECT_GT(id, 0);
    EXPECT_EQ(fresh->CreateRole(id, "Survivor", 21), 1);
    EXPECT_TRUE(RoleSnapshot::Read(*fresh));
}

TEST_F(RobustnessTest, EveryRequestIdWithGarbageStillLeavesALoginPossible) {
    auto client = Connect();
    int32_t id = client->Enter("fuzzed", "pw1");
    // Whatever came back, the heartbeat answer arrives after it: once it is read, the server has
    // taken every frame sent before. The heartbeat is this probe, so it is left out of the garbage.
    const auto heartbeatAnswered = [&] {
        HeartBeat_C2S beat;
        beat.id_info = id;
        client->Send(beat);
        // Answers to the garbage are skipped. A null message ends the loop, and the probe then
        // reports failure.
        while (auto message = client->Receive()) {
            if (message->ProtoId == static_cast<uint16_t>(ProtoDefine::HeartBeat_S2C))
                return true;
        }
        return false;
    };
    std::mt19937 random(11);
    for (uint16_t requestId = 0; requestId < 4000; ++requestId) {
        // Lengths run from 0 to 39, so empty payloads occur too.
        std::vector<uint8_t> payload(random() % 40);
        for (uint8_t& byte : payload)
            byte = static_cast<uint8_t>(random());
        if (requestId != static_cast<uint16_t>(ProtoDefine::HeartBeat_C2S))
            client->SendRaw(Frame(requestId, payload));
        // Probes follow ids 149, 299 and so on up to 3899. Each batch is thus at most 150 frames
        // and a heartbeat, fewer than the 200 a second that AFloodingConnectionIsClosed shows
        // being served.
        if (requestId % 150 == 149) {
            // Under the flood limit: the clock moves on only once the server read the second's frames.
            ASSERT_TRUE(heartbeatAnswered()) << "after request id " << requestId;
            m_Clock.Advance(std::chrono::seconds(1));
        }
    }
    // Covers the last 100 ids, 3900 to 3999, which no probe in the loop follows.
    EXPECT_TRUE(heartbeatAnswered());

    // The first session is still open here, so the account is logged in to from a second
    // connection.
    auto fresh = Connect();
    fresh->Handshake();
    EXPECT_EQ(fresh->Login("fuzzed", "pw1").code, 1);
}

// Record cannot be deduced from a lambda passed as std::function, so callers name it. Fields that
// the lambda leaves alone keep their defaults.
template <class Record> Record Make(const std::function<void(Record&)>& fill) {
    Record record;
    fill(record);
    return record;
}

// Requests that decode fine but carry hostile values: each is refused and the role is unchanged.
TEST_F(RobustnessTest, HostileValuesInWellFormedRequestsChangeNothing) {
    RoleSnapshot before;
    auto client = EnterWithRole("hostile", "Hostile", 30, &before);
    int32_t id = before.info.info->id;
    // A monster the role really owns. Requests that test another field use it, so that the id is
    // not what gets them refused.
    int32_t monster = before.monsters.list.at(0).id;
    constexpr int32_t kMax = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    constexpr int32_t kMin = -2147483647 - 1;
    // Reply appears only in the body and cannot be deduced, hence the explicit operator() calls.
    // The request is taken by value and gets the session's own role id, so a refusal is not due to
    // a foreign one. A failed ASSERT leaves just this lambda, and the remaining requests still
    // run.
    auto refused = [&]<class Reply>(auto request, const char* what) {
        SCOPED_TRACE(what);
        request.id_info = id;
        client->Send(request);
        auto reply = client->Expect<Reply>();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->code, 0);
    };
    // The two ends of the range and the value just below zero. Each pass sends 17 requests, 51 in
    // all, so the clock can stand still without nearing the flood limit.
    for (int32_t hostile : {kMin, -1, kMax}) {
        refused.operator()<UpOrDownFightMonster_S2C>(
            Make<UpOrDownFightMonster_C2S>([&](UpOrDownFightMonster_C2S& r) {
                r.id_monsterSql = hostile;
                r.isUp = true;
            }),
            "team id");
        refused.operator()<SortFightMonsterTeam_S2C>(
            Make<SortFightMonsterTeam_C2S>([&](SortFightMonsterTeam_C2S& r) {
                // Slot 0 holds the starting monster, which leaves the other position as the bad
                // one.
                r.id_pos1 = hostile;
                r.id_pos2 = 0;
            }),
            "team slot");
        refused.operator()<MonsterRefreshAttr_S2C>(
            Make<MonsterRefreshAttr_C2S>([&](MonsterRefreshAttr_C2S& r) {
                r.id_monsterSql = monster;
                r.refresh_type = hostile;
            }),
            "re-roll kind");
        refused.operator()<ReleaseMonster_S2C>(
            Make<ReleaseMonster_C2S>([&](ReleaseMonster_C2S& r) { r.id_monsterSql = hostile; }),
            "release id");
        refused.operator()<MonsterStarUp_S2C>(Make<MonsterStarUp_C2S>([&](MonsterStarUp_C2S& r) {
                                                  r.id_monsterSql = monster;
                                                  // The same id twice tries a repeated material
                                                  // together with an impossible one.
                                                  r.listUseMonsterId = {hostile, hostile};
                                              }),
                                              "materials");
        refused.operator()<DecomposeMonster_S2C>(
            Make<DecomposeMonster_C2S>([&](DecomposeMonster_C2S& r) { r.id_monsterSql = hostile; }),
            "decompose id");
        refused.operator()<UseItem_MonsterExp_S2C>(
            Make<UseItem_MonsterExp_C2S>([&](UseItem_MonsterExp_C2S& r) {
                r.id_monsterSql = monster;
                // Entries have the form item_count, so the passes send 20001_-2147483648, 20001_-1
                // and 20001_2147483647.
                r.itemString = "20001_" + std::to_string(hostile);
            }),
            "item count");
        refused.operator()<ChangeSkill_S2C>(Make<ChangeSkill_C2S>([&](ChangeSkill_C2S& r) {
                                                r.id_monsterSql = monster;
                                                r.index_skill = hostile;
                                                r.id_newSkill = 10001;
                                            }),
                                            "skill slot");
        refused.operator()<ExchangeMonster_S2C>(Make<ExchangeMonster_C2S>([&](ExchangeMonster_C2S& r) {
                                                    r.id_monster = 1;
                                                    r.id_index = hostile;
                                                }),
                                                "offer index");
        refused.operator()<BuyItemByGoldShop_S2C>(Make<BuyItemByGoldShop_C2S>([&](BuyItemByGoldShop_C2S& r) {
                                                      r.id_goldShop = 1;
                                                      // Both signs matter for a price. At 2 gold a unit,
                                                      // -1 units would cost -2 and so add gold, and
                                                      // 2147483647 units would cost more than 32 bits
                                                      // hold.
                                                      r.num = hostile;
                                                  }),
                                                  "units");
        refused.operator()<BuyItemByGoldShop_S2C>(Make<BuyItemByGoldShop_C2S>([&](BuyItemByGoldShop_C2S& r) {
                                                      r.id_goldShop = hostile;
                                                      // One unit is an ordinary amount, so here the offer
                                                      // id is what must be refused.
                                                      r.num = 1;
                                                  }),
                                                  "offer");
        refused.operator()<RewardMission_S2C>(
            Make<RewardMission_C2S>([&](RewardMission_C2S& r) { r.id_mission = hostile; }), "mission");
        refused.operator()<ChangeNpcBlockInfo_S2C>(
            Make<ChangeNpcBlockInfo_C2S>([&](ChangeNpcBlockInfo_C2S& r) { r.id_npcBlock = hostile; }), "npc");
        refused.operator()<UpOrDownArenaFightMonster_S2C>(
            Make<UpOrDownArenaFightMonster_C2S>([&](UpOrDownArenaFightMonster_C2S& r) {
                r.id_monsterSql = monster;
                r.id_pos = hostile;
            }),
            "arena position");
        refused.operator()<SortArenaFightMonsterTeam_S2C>(
            Make<SortArenaFightMonsterTeam_C2S>([&](SortArenaFightMonsterTeam_C2S& r) {
                r.id_pos1 = hostile;
                r.id_pos2 = 0;
            }),
            "arena slot");
        refused.operator()<UnlockArenaBox_S2C>(
            Make<UnlockArenaBox_C2S>([&](UnlockArenaBox_C2S& r) { r.index = hostile; }), "box");
        refused.operator()<OpenArenaBox_S2C>(
            Make<OpenArenaBox_C2S>([&](OpenArenaBox_C2S& r) { r.index = hostile; }), "box");
    }
    refused.operator()<UseItem_MonsterExp_S2C>(Make<UseItem_MonsterExp_C2S>([&](UseItem_MonsterExp_C2S& r) {
                                                   r.id_monsterSql = monster;
                                                   // Separators alone, which split into 60001 empty
                                                   // entries, in a string that still fits the 16-bit
                                                   // frame length.
                                                   r.itemString = std::string(60000, '|');
                                               }),
                                               "a long item list");
    // The session is dropped so that the state compared below comes from a new login and not from
    // this one.
    client.reset();

    auto again = Connect();
    again->Handshake();
    // EnterWithRole forms the password as "pw" followed by the account name.
    ASSERT_EQ(again->Login("hostile", "pwhostile").code, 1);
    auto after = RoleSnapshot::Read(*again);
    ASSERT_TRUE(after);
    // Compares whole snapshots, so a change that a reply with code 0 did not reveal still fails
    // the test.
    EXPECT_EQ(*after, before);
}

// Runs with the fixture's default options, so the time and flood limits met here are the server's
// own defaults.
class ConnectionLimitsTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
    }

    // True when the session still answers a handshake.
    static bool Answers(TestClient& client) {
        // The handshake is itself a frame, so asking also restarts the idle time of the session.
        Handshake hand1;
        hand1.version = 5;
        client.Send(hand1);
        return client.Receive() != nullptr;
    }
};

TEST_F(ConnectionLimitsTest, ASessionWithoutFramesFor30SecondsIsClosed) {
    auto client = Connect();
    AdvanceAndCheck(std::chrono::seconds(29));
    ASSERT_TRUE(Answers(*client));
    // 58 s have now passed since connecting. The session lives on because the count restarts at
    // each frame, and it is still short of the 60 s login deadline.
    AdvanceAndCheck(std::chrono::seconds(29)); // 29 s since that frame
    ASSERT_TRUE(Answers(*client));
    AdvanceAndCheck(std::chrono::seconds(30));
    EXPECT_TRUE(client->WaitForClose());
}

TEST_F(ConnectionLimitsTest, AFloodingConnectionIsClosed) {
    auto steady = Connect();
    std::vector<uint8_t> burst;
    Handshake hand1;
    hand1.token = 7; // answered with error_other each time
    hand1.version = 5;
    // The 200 frames are joined into one buffer, so a burst arrives without waiting for answers in
    // between.
    for (int i = 0; i < 200; ++i) {
        std::vector<uint8_t> frame =
            NetUtilcs::PackNetMsg(NetMsgData(0, std::make_unique<Handshake>(hand1), 0));
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    steady->SendRaw(burst);
    // Reading all the answers proves that the server took the burst before the clock moves.
    // Otherwise part of it could count towards the next second.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(steady->Expect<Handshake>()) << i;
    m_Clock.Advance(std::chrono::seconds(1));
    // Together 400 frames in two seconds are accepted, so the count starts again with the new
    // second.
    steady->SendRaw(burst);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(steady->Expect<Handshake>()) << i;

    auto flood = Connect();
    flood->SendRaw(burst);
    // The same 400 frames, now within one second of the clock, get the connection closed.
    flood->SendRaw(burst);
    EXPECT_TRUE(flood->WaitForClose());
    // The steady session has spent 200 frames in this second, so it is asked in the next. Its
    // answer shows that the flood counted against the other connection alone.
    m_Clock.Advance(std::chrono::seconds(1));
    EXPECT_TRUE(Answers(*steady));
}

TEST_F(ConnectionLimitsTest, AFrameDribbledForMoreThanFiveSecondsIsClosed) {
    Handshake hand1;
    hand1.version = 5;
    std::vector<uint8_t> frame = NetUtilcs::PackNetMsg(NetMsgData(0, std::make_unique<Handshake>(hand1), 0));
    // A whole frame with the start of the next in one write: once the first is answered, the
    // server holds the partial one.
    auto frameAndStart = [&] {
        std::vector<uint8_t> bytes = frame;
        // Two bytes are just the length half of the header, so the server does not yet know the
        // id.
        bytes.insert(bytes.end(), frame.begin(), frame.begin() + 2);
        return bytes;
    };
    auto slow = Connect();
    slow->SendRaw(frameAndStart());
    ASSERT_TRUE(slow->Expect<Handshake>());
    AdvanceAndCheck(std::chrono::seconds(4));
    // Sends what is missing from the second frame, which completes it after 4 s, within the limit.
    slow->SendRaw(std::span(frame).subspan(2));
    ASSERT_TRUE(slow->Expect<Handshake>()) << "closed after 4 s";

    // A new partial frame gets its own five seconds, and the 4 s spent on the earlier one do not
    // count.
    slow->SendRaw(frameAndStart());
    ASSERT_TRUE(slow->Expect<Handshake>());
    // Only 10 s have passed since connecting, so neither the 30 s idle rule nor the login deadline
    // can be what closes the session.
    AdvanceAndCheck(std::chrono::seconds(6));
    EXPECT_TRUE(slow->WaitForClose());
}

} // namespace

namespace {

// Lowers the connection caps so that a handful of clients reach them. The total exceeds the cap
// per address by one, which lets a test meet either cap alone.
class ConnectionCapsTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        server::ServerOptions options = Options();
        options.maxConnections = 3;
        options.maxConnectionsPerAddress = 2;
        StartServer(options);
    }

    static bool Answers(TestClient& client) {
        Handshake hand1;
        hand1.version = 5;
        client.Send(hand1);
        return client.Receive() != nullptr;
    }
    // Any message counts as an answer. The record goes out with its default fields, without a role
    // id.
    static bool AnswersHeartbeat(TestClient& client) {
        client.Send(HeartBeat_C2S{});
        return client.Receive() != nullptr;
    }
};

// Frames keep both sessions from the idle rule; only the one that never logs in meets the deadline.
TEST_F(ConnectionCapsTest, ASessionThatNeverLogsInIsClosedAtTheDeadline) {
    auto lingering = Connect();
    auto player = Connect();
    player->Enter("deadline", "pwdeadline");
    // Steps of 25 s stay below the 30 s idle limit and bring the clock to 50 s.
    for (int i = 0; i < 2; ++i) {
        AdvanceAndCheck(std::chrono::seconds(25));
        ASSERT_TRUE(Answers(*lingering)) << i;
        ASSERT_TRUE(AnswersHeartbeat(*player)) << i;
    }
    AdvanceAndCheck(std::chrono::seconds(9)); // 59 s
    ASSERT_TRUE(Answers(*lingering));
    // Reaches 60 s exactly. The lingering session sent a frame one second ago, so idleness cannot
    // be the cause.
    AdvanceAndCheck(std::chrono::seconds(1));
    EXPECT_TRUE(lingering->WaitForClose());
    EXPECT_TRUE(AnswersHeartbeat(*player));
}

TEST_F(ConnectionCapsTest, ConnectionsPastTheCapsAreRefusedAndThoseBelowServed) {
    auto first = Connect("127.0.0.2");
    auto second = Connect("127.0.0.2");
    // The total still has room for a third session, so only the cap per address can refuse this
    // one.
    auto thirdFromThatAddress = Connect("127.0.0.2");
    EXPECT_TRUE(thirdFromThatAddress->WaitForClose()) << "per-address cap";
    auto other = Connect("127.0.0.3");
    // The refused connection holds no place: first, second and other make three. This address has
    // no other session, so the total is what refuses it.
    auto pastTheTotal = Connect("127.0.0.4");
    EXPECT_TRUE(pastTheTotal->WaitForClose()) << "total cap";
    EXPECT_TRUE(Answers(*first));
    EXPECT_TRUE(Answers(*second));
    EXPECT_TRUE(Answers(*other));

    // Sessions that close give their places back.
    AdvanceAndCheck(std::chrono::seconds(60));
    // Sixty seconds without a frame are past the idle limit. The closes are awaited before new
    // clients connect, since those need the places.
    EXPECT_TRUE(first->WaitForClose());
    EXPECT_TRUE(second->WaitForClose());
    EXPECT_TRUE(other->WaitForClose());
    auto again = Connect("127.0.0.2");
    // Two sessions from the same address fit again, so its own count went down along with the
    // total.
    auto againToo = Connect("127.0.0.2");
    EXPECT_TRUE(Answers(*again));
    EXPECT_TRUE(Answers(*againToo));
}

} // namespace
