#pragma once

#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// One scripted player: connects, does the handshake, registers, logs in, creates a role, then
// sends a heartbeat every 2 s, a position every 5 s and buys a seal card in the gold shop every
// 3 s, and (when it fights) a wild battle to its end every 3 s (start, a choice and the round's
// playback for each round), until told to stop. A returning player (an account and role made
// before) skips the registration and the creation: it logs in and reads the pushed state. Runs on the
// driver's event loop; latencies are the time from a request's write to its answer's arrival.
class LoadClient {
public:
    using Clock = std::chrono::steady_clock;
    struct Stats {
        std::vector<double> setupMs;  // register, login, create role
        std::vector<double> steadyMs; // heartbeats and position updates
        uint64_t replies = 0;         // answers to requests while steady
        uint64_t failures = 0;
    };

    LoadClient(asio::io_context& loop, int index, bool fights, Stats& stats, std::function<void()> ready,
               bool returning = false);
    void Start(const asio::ip::tcp::endpoint& server);
    void BeginSteady();
    void Stop();
    // True while no battle of this player is under way, so that it may leave and come back.
    // Heals the team after every battle, so that a player can fight for hours.
    void HealAfterBattles() { m_Heals = true; }
    bool BetweenBattles() const { return !m_Fights || m_BattleOver; }
    bool Failed() const { return m_Failed; }

private:
    enum class Step { Hand2, Hand4, Registered, LoggedIn, RoleCreated, Steady };

    void Send(uint16_t id, std::vector<uint8_t> frame, bool timed);
    void WriteNext();
    void ReadHeader();
    void ReadPayload(uint16_t length);
    void OnMessage(uint16_t id);
    void Beat();
    void Move();
    void Shop();
    void Fight();
    void OnBattleMessage(uint16_t id);
    void Choose(int32_t skill);
    void Fail();

    asio::ip::tcp::socket m_Socket;
    asio::steady_timer m_BeatTimer;
    asio::steady_timer m_MoveTimer;
    asio::steady_timer m_ShopTimer;
    asio::steady_timer m_FightTimer;
    int m_Index;
    bool m_Fights;
    bool m_Returning;
    Stats& m_Stats;
    std::function<void()> m_Ready;
    Step m_Step = Step::Hand2;
    bool m_Steady = false;
    bool m_Stopped = false;
    bool m_Failed = false;
    bool m_Heals = false;
    int m_PushesLeft = 0;
    int32_t m_RoleId = 0;
    int32_t m_MonsterId = 0;
    int32_t m_FightId = 0;
    bool m_BattleOver = true;
    uint8_t m_Header[4] = {};
    std::vector<uint8_t> m_Payload;
    std::vector<std::pair<uint16_t, Clock::time_point>> m_Outstanding; // answer id, sent at
    std::deque<std::vector<uint8_t>> m_WriteQueue;
};
