// The server's two loops under players that write at once, each on its own thread over its own
// loopback connection: a player's answers come in the order of its requests, also where the
// answers of a change wait for its commit, and the save keeps each player's last change.
#include "ServerFixture.h"

#include "net/proto/NetUtilcs.h"

#include <thread>

namespace {

class LoopsTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
    }
};

std::string PlaceOf(int player, int step) {
    return "1_" + std::to_string(player) + "," + std::to_string(step) + ",65";
}

// Heartbeats (answered at once) between position changes (answered after their commit), all in
// one write: a heartbeat after a change must not overtake that change's answer and push.
std::vector<uint8_t> Pipeline(int32_t roleId, int player, int steps) {
    std::vector<uint8_t> bytes;
    auto append = [&bytes](uint16_t id, std::unique_ptr<IProtoRecord> record) {
        std::vector<uint8_t> frame = NetUtilcs::PackNetMsg(NetMsgData(id, std::move(record), 0));
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    };
    for (int step = 0; step < steps; ++step) {
        auto beat = std::make_unique<HeartBeat_C2S>();
        beat->id_info = roleId;
        append(static_cast<uint16_t>(HeartBeat_C2S::Id), std::move(beat));
        auto move = std::make_unique<UpdateRolePos_C2S>();
        move->id_info = roleId;
        move->strPos = PlaceOf(player, step);
        append(static_cast<uint16_t>(UpdateRolePos_C2S::Id), std::move(move));
    }
    return bytes;
}

TEST_F(LoopsTest, PlayersWritingAtOnceGetTheirAnswersInTheOrderOfTheirRequests) {
    constexpr int kPlayers = 8;
    constexpr int kSteps = 60; // 120 frames a player, below the flood rule's 200 a second
    std::vector<std::unique_ptr<TestClient>> players;
    std::vector<int32_t> roles;
    for (int i = 0; i < kPlayers; ++i) {
        RoleSnapshot pushed;
        players.push_back(
            EnterWithRole("loops" + std::to_string(i), "Loops" + std::to_string(i), 21, &pushed));
        ASSERT_TRUE(pushed.info.info);
        roles.push_back(pushed.info.info->id);
    }
    std::vector<std::string> faults(kPlayers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i)
        threads.emplace_back([&, i] {
            TestClient& client = *players[static_cast<size_t>(i)];
            client.SendRaw(Pipeline(roles[static_cast<size_t>(i)], i, kSteps));
            for (int step = 0; step < kSteps && faults[static_cast<size_t>(i)].empty(); ++step) {
                std::unique_ptr<NetMsgData> beat = client.Receive();
                std::unique_ptr<NetMsgData> moved = client.Receive();
                std::unique_ptr<NetMsgData> pushed = client.Receive();
                auto* info = pushed ? RecordCast<GetInfo_S2C>(pushed->ProtoData.get()) : nullptr;
                if (!beat || beat->ProtoId != static_cast<uint16_t>(HeartBeat_S2C::Id) || !moved ||
                    moved->ProtoId != static_cast<uint16_t>(UpdateRolePos_S2C::Id) || !info || !info->info ||
                    info->info->pos != PlaceOf(i, step))
                    faults[static_cast<size_t>(i)] = "step " + std::to_string(step) + " out of order";
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < kPlayers; ++i)
        EXPECT_EQ(faults[static_cast<size_t>(i)], "") << "player " << i;

    // After a restart the save has each player's last position.
    players.clear();
    StopServer();
    StartServer();
    for (int i = 0; i < kPlayers; ++i) {
        auto client = Connect();
        client->Handshake();
        ASSERT_EQ(client->Login("loops" + std::to_string(i), "pwloops" + std::to_string(i)).code, 1);
        std::optional<RoleSnapshot> state = RoleSnapshot::Read(*client);
        ASSERT_TRUE(state);
        ASSERT_TRUE(state->info.info);
        EXPECT_EQ(state->info.info->pos, PlaceOf(i, kSteps - 1));
    }
}

} // namespace
