/*
 * Runs the server binary as a child process and ends it with signals, to see what clients are told
 * and what the save holds afterwards. A helper forks the child, reads its log on a separate thread
 * and passes the port found there to the constructor through a promise. A test then connects
 * clients, sends a signal and waits for the exit. The save path stays the same within a test, so
 * each later process starts from what the one before it left on disk.
 */
#include "TestClient.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <random>
#include <thread>

namespace {

// sealbound-server run as a user runs it, on a free port, its log read from a pipe.
class ServerProcess {
public:
    // The child sends its stderr into the pipe and becomes the server; it exits with 127 if that
    // fails. The parent blocks until ReadLog delivers a port, for 30 seconds at most, so a
    // constructed object can be connected to at once.
    explicit ServerProcess(const std::string& dbPath) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            throw std::runtime_error("pipe failed");
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::dup2(pipeEnds[1], STDERR_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            ::execl(SB_SERVER_BINARY, SB_SERVER_BINARY, "--listen", "127.0.0.1:0", "--db", dbPath.c_str(),
                    "--data", SB_DATA_DIR, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        std::future<uint16_t> port = m_Port.get_future();
        // The reader takes over the read end and closes it. The parent has already closed its copy
        // of the write end, since otherwise the reads would not end when the server exits. Reading
        // on after the port is found also keeps a full pipe from blocking the server.
        m_Reader = std::thread([this, fd = pipeEnds[0]] { ReadLog(fd); });
        if (port.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
            throw std::runtime_error("the server did not start");
        m_PortNumber = port.get();
    }

    // Covers a test that returns early on a failed assertion: the server is killed and reaped.
    // After a Wait the pid is -1 and there is nothing left to do.
    ~ServerProcess() {
        if (m_Pid > 0) {
            ::kill(m_Pid, SIGKILL);
            Wait();
        }
    }

    uint16_t Port() const { return m_PortNumber; }
    void Signal(int signal) { ::kill(m_Pid, signal); }

    // The exit status, once the process has ended (its log pipe closes first).
    int Wait() {
        // The join returns once the log pipe is closed, so signal the process before calling this
        // or it blocks. Call it once: a second join would throw.
        m_Reader.join();
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
        // A reaped pid may be given to another process, so it is forgotten here and the destructor
        // sends it no signal.
        m_Pid = -1;
        return status;
    }

private:
    void ReadLog(int fd) {
        std::string text;
        bool portFound = false;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<size_t>(n));
            const std::string marker = "listening on 127.0.0.1:";
            size_t at = text.find(marker);
            if (!portFound && at != std::string::npos && text.find('\n', at) != std::string::npos) {
                portFound = true;
                m_Port.set_value(static_cast<uint16_t>(std::stoi(text.substr(at + marker.size()))));
            }
        }
        ::close(fd);
        // The log ended without a port, for example because the binary could not be run. Setting 0
        // releases the constructor at once instead of after its full wait.
        if (!portFound)
            m_Port.set_value(0);
    }

    pid_t m_Pid = -1;
    std::promise<uint16_t> m_Port;
    uint16_t m_PortNumber = 0;
    std::thread m_Reader;
};

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The random suffix keeps runs at the same time out of each other's saves.
        m_Folder = std::filesystem::temp_directory_path() / ("sb_process_test_" + std::to_string(random()));
        std::filesystem::create_directories(m_Folder);
        m_DbPath = (m_Folder / "save.db").string();
    }
    // Runs after the test body has returned, when its ServerProcess objects are destroyed and no
    // server has the save open.
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::filesystem::path m_Folder;
    std::string m_DbPath;
};

TEST_F(ProcessTest, SigtermTellsTheSessionsAndExitsCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ServerProcess server(m_DbPath);
        TestClient client(server.Port());
        // Both passes use one save, so the signal's number goes into the names; the second pass
        // would otherwise register an account that the first one left there.
        std::string account = "sig" + std::to_string(signal);
        int32_t id = client.Enter(account, "pw1");
        ASSERT_EQ(client.CreateRole(id, "Sig" + std::to_string(signal), 21), 1);
        ASSERT_TRUE(RoleSnapshot::Read(client));

        server.Signal(signal);
        auto notice = client.Expect<CloseServer_S2C>();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->code, 1);
        EXPECT_TRUE(client.WaitForClose());
        client.Shutdown();
        int status = server.Wait();
        // True for a process that exited by itself, false for one that the signal ended, which is
        // what SIGTERM and SIGINT do by default. It shows that the server handled the signal.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST_F(ProcessTest, AKilledServerKeepsEverythingItAcknowledged) {
    int32_t id = 0;
    {
        ServerProcess server(m_DbPath);
        TestClient client(server.Port());
        id = client.Enter("durable", "pw1");
        ASSERT_EQ(client.CreateRole(id, "Durable", 30), 1);
        server.Signal(SIGKILL); // right after the answer, before anything else
        server.Wait();
    }
    // Each round starts a new process on the save of the one killed before. Rounds 0 and 1 read
    // all hundred answers before the kill, round 2 stops at the tenth.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ServerProcess server(m_DbPath);
        TestClient client(server.Port());
        client.Handshake();
        Login_S2C login = client.Login("durable", "pw1");
        ASSERT_EQ(login.code, 1);
        ASSERT_EQ(login.userState, 1);
        auto state = RoleSnapshot::Read(client);
        ASSERT_TRUE(state);
        ASSERT_EQ(state->monsters.list.size(), 1u);
        EXPECT_EQ(state->monsters.list[0].id_monster, 30);
        if (round > 0) {
            // Round 1 expects "1_99,0,0", the last move of round 0, and round 2 expects
            // "1_199,0,0". Round 0 has no earlier move to compare with.
            EXPECT_EQ(state->info.info->pos, "1_" + std::to_string(round * 100 - 1) + ",0,0");
        }

        // A stream of moves; the kill lands somewhere after the tenth answer.
        for (int step = 0; step < 100; ++step) {
            UpdateRolePos_C2S move;
            move.id_info = id;
            move.strPos = "1_" + std::to_string(round * 100 + step) + ",0,0";
            // The moves are sent without waiting, so in round 2 many can still be unanswered when
            // the kill comes.
            client.Send(move);
        }
        int acknowledged = 0;
        while (acknowledged < 100) {
            auto message = client.Receive();
            ASSERT_TRUE(message);
            // Other messages, such as the pushes that follow a move, are read and passed over; the
            // count is of answers alone.
            if (message->ProtoId == static_cast<uint16_t>(ProtoDefine::UpdateRolePos_S2C))
                ++acknowledged;
            if (acknowledged == 10 && round == 2) {
                server.Signal(SIGKILL);
                break;
            }
        }
        // In round 2 the process has had its SIGKILL already. A second one does no harm, as the
        // pid stays reserved until Wait reaps it.
        server.Signal(SIGKILL);
        server.Wait();
        if (round == 2) {
            ServerProcess after(m_DbPath);
            TestClient check(after.Port());
            check.Handshake();
            ASSERT_EQ(check.Login("durable", "pw1").code, 1);
            auto last = RoleSnapshot::Read(check);
            ASSERT_TRUE(last);
            // For "1_209,0,0" the first two characters are dropped and stoi stops at the comma,
            // giving 209. A missing position becomes 0 and fails the check below.
            int x = std::stoi(last->info.info->pos.value_or("1_0").substr(2));
            // Round 2 sends 200 to 299, so its tenth move is 209. Moves after it may have been
            // committed before the kill, hence a range and not one value.
            EXPECT_GE(x, 209); // the tenth acknowledged move or a later one
            EXPECT_LT(x, 300);
        }
    }
}

// Several players' battle messages, sent without waiting, are answered from grouped commits; every
// answered one is in the save after a kill -9, so each battle comes back at the round it reached.
TEST_F(ProcessTest, AKilledServerKeepsTheBattleMessagesItAnsweredFromGroupedCommits) {
    constexpr int kPlayers = 4;
    constexpr int32_t kHealingDew = 20011;
    // What has to be remembered across the kill to log in again and recognise the battle.
    struct Fighter {
        std::string account;
        int32_t id = 0;
        int32_t starter = 0;
        int32_t id_fight = 0;
    };
    std::vector<Fighter> fighters(kPlayers);
    {
        ServerProcess server(m_DbPath);
        std::vector<std::unique_ptr<TestClient>> clients;
        for (int i = 0; i < kPlayers; ++i) {
            Fighter& fighter = fighters[static_cast<size_t>(i)];
            fighter.account = "fighter" + std::to_string(i);
            // The clients stay in the vector, so every connection and battle is still open when
            // the server is killed.
            auto& client = clients.emplace_back(std::make_unique<TestClient>(server.Port()));
            fighter.id = client->Enter(fighter.account, "pw1");
            ASSERT_EQ(client->CreateRole(fighter.id, "Fighter" + std::to_string(i), 21), 1);
            std::optional<RoleSnapshot> pushed = RoleSnapshot::Read(*client);
            ASSERT_TRUE(pushed);
            fighter.starter = pushed->monsters.list.at(0).id;
            BeginFightMonster_C2S start;
            start.id_info = fighter.id;
            start.id_monster = 4;
            start.id_level = 2;
            client->Send(start);
            std::optional<BeginFightMonster_S2C> begun = client->Expect<BeginFightMonster_S2C>();
            ASSERT_TRUE(begun && begun->code == 1);
            fighter.id_fight = begun->fightData->id_fight;
        }
        // Both messages of every player go out before any answer is read, which gives the server
        // the chance to commit several players' changes together.
        for (int i = 0; i < kPlayers; ++i) {
            const Fighter& fighter = fighters[static_cast<size_t>(i)];
            MonsterChooseData heal;
            heal.id_monsterSql = fighter.starter;
            heal.id_choose = kHealingDew;
            heal.info_choose = std::to_string(fighter.starter);
            ChooseFinish_C2S choose;
            choose.id_fight = fighter.id_fight;
            choose.id_info = fighter.id;
            choose.listMCData = {heal};
            RoundFinish_C2S played;
            played.id_fight = fighter.id_fight;
            played.id_info = fighter.id;
            clients[static_cast<size_t>(i)]->Send(choose);
            // Sent right behind the choice without its answer, so the test relies on one
            // connection's messages being handled in order.
            clients[static_cast<size_t>(i)]->Send(played);
        }
        // The kill must wait until every player has both answers, since the save is only held to
        // what was answered.
        for (auto& client : clients) {
            std::optional<ChooseFinish_S2C> chosen = client->Expect<ChooseFinish_S2C>();
            ASSERT_TRUE(chosen && chosen->code == 1);
            ASSERT_TRUE(client->Expect<RoundInfo_S2C>());
            std::optional<RoundFinish_S2C> finished = client->Expect<RoundFinish_S2C>();
            ASSERT_TRUE(finished && finished->code == 1);
        }
        server.Signal(SIGKILL); // right after the last answer
        server.Wait();
    }
    ServerProcess server(m_DbPath);
    for (const Fighter& fighter : fighters) {
        SCOPED_TRACE(fighter.account);
        TestClient client(server.Port());
        client.Handshake();
        Login_S2C login = client.Login(fighter.account, "pw1");
        ASSERT_EQ(login.code, 1);
        // The login itself names the battle the role is still in, and it must be the one begun
        // before the kill.
        EXPECT_EQ(login.id_fight, fighter.id_fight);
        ASSERT_TRUE(RoleSnapshot::Read(client));
        ConnectAgain_C2S again;
        again.id_fight = fighter.id_fight;
        again.id_info = fighter.id;
        again.type = 1;
        client.Send(again);
        std::optional<ConnectAgain_S2C> picture = client.Expect<ConnectAgain_S2C>();
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->code, 1);
        // Round 1 ended with the answered RoundFinish; a save without it would not have reached
        // round 2.
        EXPECT_EQ(picture->fightData->curRound, 2) << "both answered messages of the round were kept";
    }
}

} // namespace
