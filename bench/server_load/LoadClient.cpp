/*
 * Plays one scripted player against the server over asynchronous TCP and records how long replies
 * take. Each received frame goes through OnMessage, which first closes the matching timed request
 * and then advances a step machine from handshake through login to the steady state. The ready
 * callback reports the end of setup; BeginSteady then starts timers that send heartbeats, moves,
 * purchases and, for some clients, battles. Handlers share the client's state without locks and
 * hold a bare this, so one thread must run the loop and the client must outlive its pending
 * handlers.
 */
#include "LoadClient.h"

#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"

namespace {

// Takes the record by value, so the frame is built from a copy the caller no longer shares. The
// frame's id comes from the record type, which keeps id and content from disagreeing.
template <class Record> std::vector<uint8_t> Pack(Record record) {
    return NetUtilcs::PackNetMsg(
        NetMsgData(static_cast<uint16_t>(Record::Id), std::make_unique<Record>(std::move(record)), 0));
}

template <class Reply> uint16_t IdOf() {
    return static_cast<uint16_t>(Reply::Id);
}

double Milliseconds(LoadClient::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

LoadClient::LoadClient(asio::io_context& loop, int index, bool fights, Stats& stats,
                       std::function<void()> ready, bool returning)
    : m_Socket(loop), m_BeatTimer(loop), m_MoveTimer(loop), m_ShopTimer(loop), m_FightTimer(loop),
      m_Index(index), m_Fights(fights), m_Returning(returning), m_Stats(stats), m_Ready(std::move(ready)) {}

void LoadClient::Start(const asio::ip::tcp::endpoint& server) {
    m_Socket.async_connect(server, [this](const asio::error_code& error) {
        if (error) {
            Fail();
            return;
        }
        // Turns off Nagle's algorithm; otherwise small frames could be held back and the delay
        // would show up in the measured times.
        m_Socket.set_option(asio::ip::tcp::no_delay(true));
        Handshake hand1;
        hand1.version = 5;
        Send(IdOf<Handshake>(), Pack(hand1), false);
        ReadHeader();
    });
}

// Queues a frame and, if timed, notes the id of the reply that will end the measurement. The clock
// starts here, not when the bytes leave, so waiting behind earlier frames counts. For untimed
// frames answerId is ignored.
void LoadClient::Send(uint16_t answerId, std::vector<uint8_t> frame, bool timed) {
    if (timed)
        m_Outstanding.emplace_back(answerId, Clock::now());
    m_WriteQueue.push_back(std::move(frame));
    // A size of 1 means no write was under way. With more queued, the running write's handler
    // picks this frame up; starting a second async_write now could interleave the bytes of two
    // frames.
    if (m_WriteQueue.size() == 1)
        WriteNext();
}

void LoadClient::WriteNext() {
    asio::async_write(m_Socket, asio::buffer(m_WriteQueue.front()),
                      [this](const asio::error_code& error, std::size_t) {
                          if (error) {
                              Fail();
                              return;
                          }
                          // The frame is dropped only once written, because asio reads straight
                          // from its buffer until then.
                          m_WriteQueue.pop_front();
                          if (!m_WriteQueue.empty())
                              WriteNext();
                      });
}

void LoadClient::ReadHeader() {
    asio::async_read(m_Socket, asio::buffer(m_Header), [this](const asio::error_code& error, std::size_t) {
        if (error) {
            Fail();
            return;
        }
        // The header holds two little-endian 16-bit numbers, payload length and then message id:
        // length bytes 0x2C 0x01 give 44 + 256 = 300. The length does not include the header.
        ReadPayload(static_cast<uint16_t>(m_Header[0] | (m_Header[1] << 8)));
    });
}

void LoadClient::ReadPayload(uint16_t length) {
    m_Payload.resize(length);
    asio::async_read(m_Socket, asio::buffer(m_Payload), [this](const asio::error_code& error, std::size_t) {
        if (error) {
            Fail();
            return;
        }
        OnMessage(static_cast<uint16_t>(m_Header[2] | (m_Header[3] << 8)));
        // Handling the message may have failed the client and closed the socket, so the next read
        // starts only if it is still running.
        if (!m_Stopped)
            ReadHeader();
    });
}

void LoadClient::OnMessage(uint16_t id) {
    // Replies carry no request number, so one is paired with the oldest outstanding request
    // expecting its id. Pushed messages that nobody waits for match nothing and leave no sample.
    for (auto it = m_Outstanding.begin(); it != m_Outstanding.end(); ++it) {
        if (it->first != id)
            continue;
        double ms = Milliseconds(Clock::now() - it->second);
        (m_Steady ? m_Stats.steadyMs : m_Stats.setupMs).push_back(ms);
        if (m_Steady)
            ++m_Stats.replies;
        m_Outstanding.erase(it);
        break;
    }
    std::string account = "load" + std::to_string(m_Index);
    // The steps up to LoggedIn take whatever message arrives as the awaited answer without looking
    // at its id, so they rely on the server's order.
    switch (m_Step) {
    case Step::Hand2: {
        Handshake hand3;
        hand3.token = 2;
        hand3.version = 5;
        Send(IdOf<Handshake>(), Pack(hand3), false);
        m_Step = Step::Hand4;
        break;
    }
    case Step::Hand4: {
        if (m_Returning) {
            Login_C2S request;
            request.account = account;
            request.password = "pw" + account;
            Send(IdOf<Login_S2C>(), Pack(request), true);
            m_Step = Step::LoggedIn;
            break;
        }
        Register_C2S request;
        request.userData = UserData{};
        request.userData->userAccount = account;
        request.userData->userPassword = "pw" + account;
        Send(IdOf<Register_S2C>(), Pack(request), true);
        m_Step = Step::Registered;
        break;
    }
    case Step::Registered: {
        Login_C2S request;
        request.account = account;
        request.password = "pw" + account;
        Send(IdOf<Login_S2C>(), Pack(request), true);
        m_Step = Step::LoggedIn;
        break;
    }
    case Step::LoggedIn: {
        auto login = NetUtilcs::Deserialize<Login_S2C>(m_Payload);
        if (login->code != 1) {
            Fail();
            return;
        }
        m_RoleId = login->id_info;
        // A returning client already has its role, so it skips creation and waits for one message
        // fewer.
        if (m_Returning) {
            m_Step = Step::RoleCreated;
            m_PushesLeft = 6; // the pushed records
            break;
        }
        CreateRole_C2S request;
        request.id_info = m_RoleId;
        request.userName = "Load" + std::to_string(m_Index);
        request.id_monster = 21;
        Send(IdOf<CreateRole_S2C>(), Pack(request), true);
        m_Step = Step::RoleCreated;
        m_PushesLeft = 7; // the answer and the six pushed records
        break;
    }
    case Step::RoleCreated:
        if (id == IdOf<GetListUserMonster_S2C>()) {
            auto monsters = NetUtilcs::Deserialize<GetListUserMonster_S2C>(m_Payload);
            m_MonsterId = monsters->list.empty() ? 0 : monsters->list.front().id;
        }
        // Counts every message, whatever its id. Step becomes Steady before the callback, so a
        // later Fail does not report ready a second time.
        if (--m_PushesLeft == 0) {
            m_Step = Step::Steady;
            m_Ready();
        }
        break;
    case Step::Steady:
        OnBattleMessage(id);
        break;
    }
}

void LoadClient::Fight() {
    BeginFightMonster_C2S start;
    start.id_info = m_RoleId;
    start.id_monster = 4; // a species and level the first wild group offers
    start.id_level = 2;
    // Clears the flag left by the previous battle; otherwise the first finished round would end
    // this one.
    m_BattleOver = false;
    Send(IdOf<BeginFightMonster_S2C>(), Pack(start), true);
}

void LoadClient::Choose(int32_t skill) {
    ChooseFinish_C2S choose;
    choose.id_fight = m_FightId;
    choose.id_info = m_RoleId;
    MonsterChooseData choice;
    choice.id_monsterSql = m_MonsterId;
    choice.id_choose = skill;
    choice.info_choose = "-1";
    choose.listMCData = {choice};
    Send(IdOf<ChooseFinish_S2C>(), Pack(choose), true);
}

// Drives a battle by its replies: start, choose, round info, round finished, then choose again.
// FightFinish_S2C only sets a flag, and the battle closes at the next RoundFinish_S2C. Replies to
// the other timers' requests match no branch.
void LoadClient::OnBattleMessage(uint16_t id) {
    constexpr int32_t kFirstSkill = 10001;
    constexpr int32_t kKeptSkill = 10002;
    if (id == IdOf<BeginFightMonster_S2C>()) {
        auto start = NetUtilcs::Deserialize<BeginFightMonster_S2C>(m_Payload);
        if (start->code != 1 || !start->fightData) {
            Fail();
            return;
        }
        m_FightId = start->fightData->id_fight;
        Choose(kFirstSkill);
    } else if (id == IdOf<ChooseFinish_S2C>()) {
        if (NetUtilcs::Deserialize<ChooseFinish_S2C>(m_Payload)->code != 1)
            Choose(kKeptSkill);
    } else if (id == IdOf<RoundInfo_S2C>()) {
        RoundFinish_C2S finished;
        finished.id_fight = m_FightId;
        finished.id_info = m_RoleId;
        Send(IdOf<RoundFinish_S2C>(), Pack(finished), true);
    } else if (id == IdOf<FightFinish_S2C>()) {
        m_BattleOver = true;
    } else if (id == IdOf<RoundFinish_S2C>()) {
        if (!m_BattleOver) {
            Choose(kFirstSkill);
            return;
        }
        if (m_Heals) {
            RestoreAllMonster_C2S heal;
            heal.id_info = m_RoleId;
            Send(IdOf<RestoreAllMonster_S2C>(), Pack(heal), true);
        }
        // The next battle is armed only after this one ends, so a client never has two at once.
        m_FightTimer.expires_after(std::chrono::seconds(3));
        m_FightTimer.async_wait([this](const asio::error_code& error) {
            if (!error && !m_Stopped)
                Fight();
        });
    }
}

void LoadClient::BeginSteady() {
    if (m_Stopped)
        return;
    m_Steady = true;
    // Spread the clients over the period so that they do not all beat in the same instant.
    m_BeatTimer.expires_after(std::chrono::milliseconds(m_Index * 7 % 2000));
    m_BeatTimer.async_wait([this](const asio::error_code& error) {
        if (!error)
            Beat();
    });
    if (m_Fights) {
        // Different multipliers also spread one client's own actions: client 300 first beats after
        // 100 ms, fights after 300, moves after 3900 and shops after 2100.
        m_FightTimer.expires_after(std::chrono::milliseconds(m_Index * 11 % 3000));
        m_FightTimer.async_wait([this](const asio::error_code& error) {
            if (!error)
                Fight();
        });
    }
    m_MoveTimer.expires_after(std::chrono::milliseconds(m_Index * 13 % 5000));
    m_MoveTimer.async_wait([this](const asio::error_code& error) {
        if (!error)
            Move();
    });
    m_ShopTimer.expires_after(std::chrono::milliseconds(m_Index * 17 % 3000));
    m_ShopTimer.async_wait([this](const asio::error_code& error) {
        if (!error)
            Shop();
    });
}

void LoadClient::Beat() {
    HeartBeat_C2S beat;
    beat.id_info = m_RoleId;
    Send(IdOf<HeartBeat_S2C>(), Pack(beat), true);
    // Re-armed on sending, not on the reply, so a slow server does not lower the request rate and
    // several beats may be outstanding.
    m_BeatTimer.expires_after(std::chrono::seconds(2));
    m_BeatTimer.async_wait([this](const asio::error_code& error) {
        // Cancelling cannot recall a handler already queued by an expired timer; it arrives
        // without an error, hence the second check.
        if (!error && !m_Stopped)
            Beat();
    });
}

void LoadClient::Move() {
    UpdateRolePos_C2S move;
    move.id_info = m_RoleId;
    // Depends on the index alone, so a client repeats one position: client 178 sends "1_78,10,24".
    move.strPos = "1_" + std::to_string(m_Index % 100) + ",10," + std::to_string(m_Index % 77);
    Send(IdOf<UpdateRolePos_S2C>(), Pack(move), true);
    m_MoveTimer.expires_after(std::chrono::seconds(5));
    m_MoveTimer.async_wait([this](const asio::error_code& error) {
        if (!error && !m_Stopped)
            Move();
    });
}

// A seal card for 100 gold: a transaction touching the role, the bag and the missions.
void LoadClient::Shop() {
    BuyItemByGoldShop_C2S buy;
    buy.id_info = m_RoleId;
    buy.id_goldShop = 1;
    buy.num = 1;
    Send(IdOf<BuyItemByGoldShop_S2C>(), Pack(buy), true);
    m_ShopTimer.expires_after(std::chrono::seconds(3));
    m_ShopTimer.async_wait([this](const asio::error_code& error) {
        if (!error && !m_Stopped)
            Shop();
    });
}

void LoadClient::Stop() {
    // Set first, because closing the socket aborts pending reads and writes; their handlers then
    // call Fail, which must see a stopped client and not count a failure.
    m_Stopped = true;
    m_BeatTimer.cancel();
    m_MoveTimer.cancel();
    m_ShopTimer.cancel();
    m_FightTimer.cancel();
    asio::error_code ignored;
    m_Socket.close(ignored);
}

void LoadClient::Fail() {
    if (m_Stopped)
        return;
    ++m_Stats.failures;
    m_Failed = true;
    Stop();
    if (m_Step != Step::Steady)
        m_Ready(); // counts as done, so the run does not wait for it
}
