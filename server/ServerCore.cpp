/*
 * Wires the save, the sessions, the services and the network loop together and runs them from one
 * game loop. Network events arrive in batches at OnNetEvents, which opens sessions or routes their
 * requests to the services registered in the constructor. Changes to the save are grouped: the
 * gate holds answers back until FinishGroup has committed the changes behind them. A repeating
 * timer drives the timeout checks, and BeginShutdown ends it all with a bounded drain.
 */
#include "server/ServerCore.h"

#include "base/Log.h"
#include "config/JsonModule.h"

#include "net/proto/ErrorCodeDefine.h"
#include "net/proto/ProtoRecords.h"
#include "server/core/OpenFileLimit.h"
#include "server/net/RequestCatalog.h"
#include "server/storage/StorageError.h"

#include <algorithm>
#include <random>

namespace server {

namespace {

constexpr auto kShutdownDrainLimit = std::chrono::seconds(2);
constexpr auto kShutdownPoll = std::chrono::milliseconds(10);
constexpr auto kCheckpointInterval = std::chrono::milliseconds(100);
// Descriptors kept free of connections: the save, its WAL and index, the log, the hashing pool.
constexpr size_t kReservedFiles = 64;

// Leaves the reserve free when the limit is above 128 and otherwise gives connections half, which
// also keeps the unsigned subtraction from wrapping. With 4096 wanted, a limit of 1024 yields 960
// and a limit of 100 yields 50.
size_t ConnectionCap(size_t wanted, size_t openFileLimit) {
    return std::min(wanted,
                    openFileLimit > 2 * kReservedFiles ? openFileLimit - kReservedFiles : openFileLimit / 2);
}

// Fractions are cut off, not rounded: 1500 ms prints as "1 s".
std::string Seconds(std::chrono::nanoseconds duration) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(duration).count()) + " s";
}

// Throws from within the constructor's initialiser list, so no core exists with tables that failed
// to load.
std::unique_ptr<JsonModule> LoadTables(const std::string& dataDir) {
    auto tables = std::make_unique<JsonModule>(dataDir);
    if (!tables->Init())
        throw std::runtime_error("cannot load the game tables from " + dataDir + "/json");
    return tables;
}

} // namespace

// Members are built in the order the header declares them, and several rely on it: m_Clock may
// bind to m_SteadyClock, the open-file limit is raised before the connection cap is computed from
// it, and the save is locked before it is opened. m_AccountService receives a reference to
// m_Hashing, which is built last, so its constructor must not use the pool. A randomSeed of 0 asks
// for a seed from random_device.
ServerCore::ServerCore(asio::io_context& loop, const ServerOptions& options)
    : m_Loop(loop), m_Options(options),
      m_Clock(options.clock ? *options.clock : m_SteadyClock), m_Limits{options.idleTimeout,
                                                                        options.loginTimeout,
                                                                        options.slowFrameTimeout,
                                                                        options.maxFramesPerSecond,
                                                                        options.maxQueuedWriteBytes},
      m_OpenFileLimit(RaiseOpenFileLimit()), m_Tables(LoadTables(options.dataDir)),
      m_SaveLock(options.dbPath), m_Db(options.dbPath),
      m_Checkpointer(options.dbPath, kCheckpointInterval, options.walTruncateBytes), m_Accounts(m_Db),
      m_Roles(m_Db), m_World(*m_Tables),
      m_Starters(*m_Tables, StartingStock::Load(options.startingStockFile, *m_Tables)), m_Router(m_Sessions),
      m_Pusher(m_Db, m_Roles, *m_Tables), m_MissionService(m_Db, m_Roles, m_Pusher, *m_Tables),
      m_Battles(FightServiceParts{*m_Tables, m_Db, m_Roles, m_MissionService, m_Sessions, m_Pusher,
                                  options.randomSeed != 0 ? options.randomSeed : std::random_device{}()}),
      m_Registrations(m_Clock, options.registrationBurst, options.registrationInterval),
      m_AccountService(AccountServiceParts{loop, m_Hashing, m_Accounts, m_Roles, m_Sessions, m_Pusher,
                                           m_Battles, m_Registrations, options.passwordLimits}),
      m_RoleService(m_Roles, m_Pusher, m_World, m_Starters),
      m_CollectionService(m_Db, m_Roles, m_Pusher, m_MissionService),
      m_GrowthService(m_Db, m_Roles, m_Pusher, m_MissionService, *m_Tables),
      m_ShopService(m_Db, m_Roles, m_Pusher, m_MissionService, *m_Tables),
      m_ArenaService(m_Db, m_Roles, m_Pusher, m_MissionService, m_Battles, *m_Tables), m_SweepTimer(loop),
      m_ShutdownTimer(loop), m_FromNet(loop, [this](std::vector<NetEvent>& events) { OnNetEvents(events); }),
      m_Net(NetLoopParts{options.listenAddress, options.port, m_Limits, m_Clock,
                         ConnectionCap(options.maxConnections, m_OpenFileLimit),
                         options.maxConnectionsPerAddress, options.maxUnfinishedFrameBytes, m_FromNet}),
      m_Hashing(options.hashThreads, options.hashQueueLimit) {
    // A logged-in role's records are kept in memory until its session ends.
    m_Sessions.OnLogins([this](int32_t accountId, bool loggedIn) {
        if (loggedIn)
            m_Roles.Hold(accountId);
        else
            m_Roles.Release(accountId);
    });
    m_SessionService.Register(m_Router);
    m_AccountService.Register(m_Router);
    m_RoleService.Register(m_Router);
    m_MissionService.Register(m_Router);
    m_CollectionService.Register(m_Router);
    m_GrowthService.Register(m_Router);
    m_ShopService.Register(m_Router);
    m_ArenaService.SetBoxUnlockSeconds(options.arenaBoxSeconds);
    m_ArenaService.Register(m_Router);
    // Battle messages share one handler that takes the message id, so FightService tells them
    // apart itself.
    for (uint16_t id : RequestCatalog::BattleRequests())
        m_Router.OnAny(id, Access::LoggedIn,
                       [this](Session& session, uint16_t messageId, IProtoRecord& record) {
                           m_Battles.Handle(session, session.accountId, messageId, record);
                       });
    // Closing the gate at once holds back the answers to changes that are not yet committed. The
    // commit is posted instead of run here, so that several requests can share it.
    m_Db.GroupChanges([this, alive = std::weak_ptr<bool>(m_Alive)] {
        m_Gate.Close();
        // Runs after the handlers already waiting on the loop, so their changes join this commit.
        asio::post(m_Loop, [this, alive] {
            // Tested before any member is touched, because the loop can outlive the core and
            // `this` may be gone by then.
            if (!alive.expired())
                FinishGroup();
        });
    });
}

ServerCore::~ServerCore() {
    // A commit still waiting on the loop will find the core expired and do nothing, so an
    // unfinished group is committed here while the database and the gate still exist.
    FinishGroup();
}

void ServerCore::FinishGroup() {
    try {
        // The commit has to precede the opening of the gate, or a client could be told of a change
        // that the save then refuses.
        m_Db.CommitGroup();
        m_Gate.Open();
    } catch (const StorageError& error) {
        Log::Error(std::string("the save refused a group of changes: ") + error.what() +
                   "; their answers are withheld");
        m_Gate.Discard("its changes were not saved");
        // Battles and missions may still reflect the refused changes in memory, so both drop that
        // state along with the answers.
        m_Battles.Reload();
        m_MissionService.Forget();
    }
}

void ServerCore::Start() {
    // The port comes from the socket, not from the options, so a configured port 0 is logged as
    // the port really bound.
    Log::Info("sealbound-server listening on " + m_Options.listenAddress + ":" + std::to_string(Port()));
    Log::Info("connections: at most " +
              std::to_string(ConnectionCap(m_Options.maxConnections, m_OpenFileLimit)) +
              " (open-file limit " + std::to_string(m_OpenFileLimit) + "), " +
              std::to_string(m_Options.maxConnectionsPerAddress) + " per address; login within " +
              Seconds(m_Options.loginTimeout) + "; unfinished frames hold at most " +
              std::to_string(m_Options.maxUnfinishedFrameBytes) + " bytes");
    m_Net.Start();
    ArmSweep();
}

void ServerCore::OnNetEvents(std::vector<NetEvent>& events) {
    for (NetEvent& event : events) {
        if (event.kind == NetEvent::Kind::Opened) {
            // Handled before the lookup below, since the session is not in the registry until Open
            // adds it.
            Open(event.session, std::move(event.peerAddress));
            continue;
        }
        // An earlier event may have removed the session, in which case the rest of its events are
        // skipped. The shared pointer keeps it alive through the handler even if the registry lets
        // it go meanwhile.
        std::shared_ptr<Session> session = m_Sessions.Find(event.session);
        if (!session)
            continue;
        // A close is passed on even to a session that is already closing, whereas requests are
        // dropped from that point.
        if (event.kind == NetEvent::Kind::Closed)
            session->OnConnectionClosed();
        else if (session->IsOpen() && !session->IsClosing())
            m_Router.OnRequest(*session, event.request);
    }
}

void ServerCore::Open(uint64_t sessionId, std::string peerAddress) {
    auto session = std::make_shared<Session>(sessionId, std::move(peerAddress), m_Router, m_Net, m_Limits,
                                             m_Clock, m_Gate);
    // Registered before it is told, so that the shutdown's session count includes it and waits for
    // its notice to drain.
    m_Sessions.Add(session);
    // Accepted while the shutdown began: told like the others.
    if (m_ShuttingDown)
        TellClosing(*session);
}

void ServerCore::ArmSweep() {
    m_SweepTimer.expires_after(m_Options.sweepInterval);
    m_SweepTimer.async_wait([this](const asio::error_code& error) {
        // The error is tested first: destroying the timer cancels the wait too, and the core's
        // flag can no longer be read then. The flag covers a timer that had already fired when the
        // shutdown cancelled it.
        if (error || m_ShuttingDown)
            return;
        CheckTimeouts();
        // The timer fires once per wait, so each check arms the next, and the interval counts from
        // the end of the check.
        ArmSweep();
    });
}

void ServerCore::CheckTimeouts() {
    // One reading of the clock serves all sessions, so they are judged against the same moment.
    Clock::TimePoint now = m_Clock.Now();
    for (const std::shared_ptr<Session>& session : m_Sessions.All())
        session->CheckTimeouts(now);
    m_Net.CheckTimeouts();
}

void ServerCore::BeginShutdown(std::function<void()> finished) {
    // A repeated call returns without running its own callback; only the first caller's `finished`
    // is kept. A signal followed by Stop therefore leads to a single shutdown.
    if (m_ShuttingDown)
        return;
    // Set before the sessions are told, so that a connection reported from now on gets the notice
    // in Open.
    m_ShuttingDown = true;
    m_Net.StopAccepting();
    m_SweepTimer.cancel();
    Log::Info("shutting down: telling " + std::to_string(m_Sessions.Count()) + " sessions");
    for (const std::shared_ptr<Session>& session : m_Sessions.All())
        TellClosing(*session);
    // The deadline uses the real steady clock, not m_Clock, so a clock supplied through the
    // options cannot stretch the drain.
    WaitForSessionsToClose(std::move(finished), std::chrono::steady_clock::now() + kShutdownDrainLimit);
}

void ServerCore::TellClosing(Session& session) {
    CloseServer_S2C notice;
    notice.code = static_cast<int32_t>(ErrorCodeDefine::Code_Success);
    // Queued before the close is requested, since CloseAfterFlush lets go of the session once its
    // queue is written.
    Outbox::Send(session, std::move(notice));
    session.CloseAfterFlush();
}

// Polls every 10 ms until no session is left or the 2 seconds are over: if the last one goes after
// 25 ms, the third poll ends the wait. With no sessions at the start, `finished` runs inside
// BeginShutdown itself, so the callback must not destroy the core directly.
void ServerCore::WaitForSessionsToClose(std::function<void()> finished,
                                        std::chrono::steady_clock::time_point deadline) {
    if (m_Sessions.Count() == 0 || std::chrono::steady_clock::now() >= deadline) {
        // Reached with sessions left only when the deadline has passed; a peer that does not read
        // its notice is cut off here.
        for (const std::shared_ptr<Session>& session : m_Sessions.All())
            session->Close("server shut down");
        finished();
        return;
    }
    m_ShutdownTimer.expires_after(kShutdownPoll);
    m_ShutdownTimer.async_wait(
        [this, finished = std::move(finished), deadline](const asio::error_code&) mutable {
            WaitForSessionsToClose(std::move(finished), deadline);
        });
}

} // namespace server
