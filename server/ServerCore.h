#pragma once

#include "server/ServerOptions.h"
#include "server/auth/HashWorkerPool.h"
#include "server/core/LogThrottle.h"
#include "server/core/SteadyClock.h"
#include "server/game/AccountService.h"
#include "server/game/ArenaService.h"
#include "server/game/CollectionService.h"
#include "server/game/FightService.h"
#include "server/game/GrowthService.h"
#include "server/game/MissionService.h"
#include "server/game/RegistrationLimiter.h"
#include "server/game/RoleService.h"
#include "server/game/RoleStatePusher.h"
#include "server/game/SessionService.h"
#include "server/game/ShopService.h"
#include "server/game/StarterKit.h"
#include "server/game/WorldPlaces.h"
#include "server/net/ConnectionCaps.h"
#include "server/net/FrameMemory.h"
#include "server/net/MessageRouter.h"
#include "server/net/ReplyGate.h"
#include "server/net/SendWorker.h"
#include "server/net/SessionRegistry.h"
#include "server/storage/AccountStore.h"
#include "server/storage/Database.h"
#include "server/storage/RoleStore.h"
#include "server/storage/WalCheckpointer.h"

#include <asio.hpp>

#include <functional>
#include <memory>

class JsonModule;

namespace server {

// Everything the event loop owns: the save, the sessions, the services, the acceptor and the
// timers. Built on any thread, then used only from the loop.
class ServerCore {
public:
    // Throws when the save, the game tables or the listening socket cannot be opened.
    ServerCore(asio::io_context& loop, const ServerOptions& options);
    ~ServerCore();

    uint16_t Port() const { return m_Port; }
    void Start();
    void CheckTimeouts();
    // Tells every session that the server closes, lets their queues drain (bounded), then calls
    // `finished` on the loop.
    void BeginShutdown(std::function<void()> finished);
    size_t SessionCount() const { return m_Sessions.Count(); }

private:
    void Accept();
    void Admit(asio::ip::tcp::socket socket);
    void RetryAcceptLater(const asio::error_code& error);
    void ArmSweep();
    // Commits the changes of the loop's turn, then lets their answers go; a failed commit sends
    // none of them and rebuilds the battles from the save.
    void FinishGroup();
    void WaitForSessionsToClose(std::function<void()> finished,
                                std::chrono::steady_clock::time_point deadline);

    asio::io_context& m_Loop;
    ServerOptions m_Options;
    SteadyClock m_SteadyClock;
    const Clock& m_Clock;
    SessionLimits m_Limits;
    size_t m_OpenFileLimit;
    std::shared_ptr<ConnectionCaps> m_Caps;
    std::shared_ptr<FrameMemory> m_FrameMemory;
    LogThrottle m_AcceptFailures;
    LogThrottle m_Refusals;

    std::unique_ptr<JsonModule> m_Tables;
    Database m_Db;
    WalCheckpointer m_Checkpointer;
    AccountStore m_Accounts;
    RoleStore m_Roles;
    WorldPlaces m_World;
    StarterKit m_Starters;
    ReplyGate m_Gate;
    SessionRegistry m_Sessions;
    MessageRouter m_Router;
    RoleStatePusher m_Pusher;
    MissionService m_MissionService;
    FightService m_Battles;
    SessionService m_SessionService;
    RegistrationLimiter m_Registrations;
    AccountService m_AccountService;
    RoleService m_RoleService;
    CollectionService m_CollectionService;
    GrowthService m_GrowthService;
    ShopService m_ShopService;
    ArenaService m_ArenaService;

    asio::ip::tcp::acceptor m_Acceptor;
    asio::steady_timer m_SweepTimer;
    asio::steady_timer m_RetryTimer;
    asio::steady_timer m_ShutdownTimer;
    uint16_t m_Port = 0;
    uint64_t m_NextSessionId = 1;
    bool m_ShuttingDown = false;
    // Expires with the core, so that a commit posted to the loop never runs after it.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

    // Before the hashing pool, so that it is destroyed early too: its thread writes to the sessions'
    // sockets.
    SendWorker m_Sender;
    // Last, so that it is destroyed first: its threads must stop before what their jobs reach.
    HashWorkerPool m_Hashing;
};

} // namespace server
