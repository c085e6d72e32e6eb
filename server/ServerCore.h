#pragma once

#include "server/ServerOptions.h"
#include "server/auth/HashWorkerPool.h"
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
#include "server/net/Mailbox.h"
#include "server/net/MessageRouter.h"
#include "server/net/NetLoop.h"
#include "server/net/NetTraffic.h"
#include "server/net/ReplyGate.h"
#include "server/net/SessionRegistry.h"
#include "server/storage/AccountStore.h"
#include "server/storage/Database.h"
#include "server/storage/RoleStore.h"
#include "server/storage/SaveLock.h"
#include "server/storage/WalCheckpointer.h"

#include <asio.hpp>

#include <functional>
#include <memory>

class JsonModule;

namespace server {

// Everything the game loop owns: the save, the sessions, the services and the timers, and the
// sockets' loop (NetLoop) that feeds it decoded requests and writes its frames. Built on any
// thread, then used only from the game loop.
class ServerCore {
public:
    // Throws when the save, the game tables or the listening socket cannot be opened.
    ServerCore(asio::io_context& loop, const ServerOptions& options);
    ~ServerCore();

    uint16_t Port() const { return m_Net.Port(); }
    // Starts the sockets' loop.
    void Start();
    void CheckTimeouts();
    // Tells every session that the server closes, lets their queues drain (bounded), then calls
    // `finished` on the loop.
    void BeginShutdown(std::function<void()> finished);
    size_t SessionCount() const { return m_Sessions.Count(); }

private:
    void OnNetEvents(std::vector<NetEvent>& events);
    void Open(uint64_t sessionId, std::string peerAddress);
    void ArmSweep();
    // Commits the changes of the loop's turn, then lets their answers go; a failed commit sends
    // none of them and rebuilds the battles from the save.
    void FinishGroup();
    void TellClosing(Session& session);
    void WaitForSessionsToClose(std::function<void()> finished,
                                std::chrono::steady_clock::time_point deadline);

    asio::io_context& m_Loop;
    ServerOptions m_Options;
    SteadyClock m_SteadyClock;
    const Clock& m_Clock;
    SessionLimits m_Limits;
    size_t m_OpenFileLimit;

    std::unique_ptr<JsonModule> m_Tables;
    // Before the save's connections, so that it is let go after they closed.
    SaveLock m_SaveLock;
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

    asio::steady_timer m_SweepTimer;
    asio::steady_timer m_ShutdownTimer;
    bool m_ShuttingDown = false;
    // Expires with the core, so that a commit posted to the loop never runs after it.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

    Mailbox<NetEvent> m_FromNet;
    // After what its events reach, so that its thread stops before they go.
    NetLoop m_Net;
    // Last, so that it is destroyed first: its threads must stop before what their jobs reach.
    HashWorkerPool m_Hashing;
};

} // namespace server
