#include "server/ServerCore.h"

#include "base/Log.h"
#include "config/JsonModule.h"

#include "net/proto/ErrorCodeDefine.h"
#include "net/proto/ProtoRecords.h"
#include "server/core/OpenFileLimit.h"
#include "server/net/RequestCatalog.h"
#include "server/storage/StorageError.h"

#include <algorithm>
#include <optional>
#include <random>

namespace server {

namespace {

constexpr auto kShutdownDrainLimit = std::chrono::seconds(2);
constexpr auto kShutdownPoll = std::chrono::milliseconds(10);
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
constexpr auto kCheckpointInterval = std::chrono::milliseconds(1000);
constexpr auto kRepeatedLogPeriod = std::chrono::seconds(10);
// Descriptors kept free of connections: the save, its WAL and index, the log, the hashing pool.
constexpr size_t kReservedFiles = 64;

size_t ConnectionCap(size_t wanted, size_t openFileLimit) {
    return std::min(wanted,
                    openFileLimit > 2 * kReservedFiles ? openFileLimit - kReservedFiles : openFileLimit / 2);
}

std::string Seconds(std::chrono::nanoseconds duration) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(duration).count()) + " s";
}

std::string HeldBack(size_t count) {
    return count == 0 ? "" : " (" + std::to_string(count) + " more since the last such line)";
}

std::unique_ptr<JsonModule> LoadTables(const std::string& dataDir) {
    auto tables = std::make_unique<JsonModule>(dataDir);
    if (!tables->Init())
        throw std::runtime_error("cannot load the game tables from " + dataDir + "/json");
    return tables;
}

} // namespace

ServerCore::ServerCore(asio::io_context& loop, const ServerOptions& options)
    : m_Loop(loop), m_Options(options),
      m_Clock(options.clock ? *options.clock : m_SteadyClock), m_Limits{options.idleTimeout,
                                                                        options.loginTimeout,
                                                                        options.slowFrameTimeout,
                                                                        options.maxFramesPerSecond,
                                                                        options.maxQueuedWriteBytes},
      m_OpenFileLimit(RaiseOpenFileLimit()),
      m_Caps(std::make_shared<ConnectionCaps>(ConnectionCap(options.maxConnections, m_OpenFileLimit),
                                              options.maxConnectionsPerAddress)),
      m_FrameMemory(std::make_shared<FrameMemory>(options.maxUnfinishedFrameBytes)),
      m_AcceptFailures(kRepeatedLogPeriod), m_Refusals(kRepeatedLogPeriod),
      m_Tables(LoadTables(options.dataDir)), m_Db(options.dbPath),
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
      m_ArenaService(m_Db, m_Roles, m_Pusher, m_MissionService, m_Battles, *m_Tables), m_Acceptor(loop),
      m_SweepTimer(loop), m_RetryTimer(loop), m_ShutdownTimer(loop), m_Sender(loop),
      m_Hashing(options.hashThreads, options.hashQueueLimit) {
    m_SessionService.Register(m_Router);
    m_AccountService.Register(m_Router);
    m_RoleService.Register(m_Router);
    m_MissionService.Register(m_Router);
    m_CollectionService.Register(m_Router);
    m_GrowthService.Register(m_Router);
    m_ShopService.Register(m_Router);
    m_ArenaService.SetBoxUnlockSeconds(options.arenaBoxSeconds);
    m_ArenaService.Register(m_Router);
    for (uint16_t id : RequestCatalog::BattleRequests())
        m_Router.OnAny(id, Access::LoggedIn,
                       [this](Session& session, uint16_t messageId, IProtoRecord& record) {
                           m_Battles.Handle(session, session.accountId, messageId, record);
                       });
    m_Db.GroupChanges([this, alive = std::weak_ptr<bool>(m_Alive)] {
        m_Gate.Close();
        // Runs after the handlers already waiting on the loop, so their changes join this commit.
        asio::post(m_Loop, [this, alive] {
            if (!alive.expired())
                FinishGroup();
        });
    });

    asio::ip::tcp::endpoint endpoint(asio::ip::make_address(options.listenAddress), options.port);
    m_Acceptor.open(endpoint.protocol());
    m_Acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    m_Acceptor.bind(endpoint);
    m_Acceptor.listen(asio::socket_base::max_listen_connections);
    m_Port = m_Acceptor.local_endpoint().port();
}

ServerCore::~ServerCore() {
    FinishGroup();
}

void ServerCore::FinishGroup() {
    try {
        m_Db.CommitGroup();
        m_Gate.Open();
    } catch (const StorageError& error) {
        Log::Error(std::string("the save refused a group of changes: ") + error.what() +
                   "; their answers are withheld");
        m_Gate.Discard("its changes were not saved");
        m_Battles.Reload();
    }
}

void ServerCore::Start() {
    Log::Info("sealbound-server listening on " + m_Options.listenAddress + ":" + std::to_string(m_Port));
    Log::Info("connections: at most " +
              std::to_string(ConnectionCap(m_Options.maxConnections, m_OpenFileLimit)) +
              " (open-file limit " + std::to_string(m_OpenFileLimit) + "), " +
              std::to_string(m_Options.maxConnectionsPerAddress) + " per address; login within " +
              Seconds(m_Options.loginTimeout) + "; unfinished frames hold at most " +
              std::to_string(m_Options.maxUnfinishedFrameBytes) + " bytes");
    Accept();
    ArmSweep();
}

void ServerCore::Accept() {
    m_Acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (m_ShuttingDown)
            return;
        if (error) {
            RetryAcceptLater(error);
            return;
        }
        Admit(std::move(socket));
        Accept();
    });
}

void ServerCore::RetryAcceptLater(const asio::error_code& error) {
    // Out of descriptors, the pending connection stays queued; retrying at once would spin.
    if (std::optional<size_t> heldBack = m_AcceptFailures.Pass(m_Clock.Now()))
        Log::Error("accept failed: " + error.message() + HeldBack(*heldBack));
    m_RetryTimer.expires_after(kAcceptRetry);
    m_RetryTimer.async_wait([this](const asio::error_code& cancelled) {
        if (!cancelled)
            Accept();
    });
}

void ServerCore::Admit(asio::ip::tcp::socket socket) {
    asio::error_code error;
    asio::ip::tcp::endpoint peer = socket.remote_endpoint(error);
    if (error)
        return;
    std::string address = peer.address().to_string();
    ConnectionSlot slot = m_Caps->Admit(address);
    if (!slot.IsHeld()) {
        if (std::optional<size_t> heldBack = m_Refusals.Pass(m_Clock.Now()))
            Log::Info("connection from " + address + " refused: " + std::to_string(m_Caps->Count()) +
                      " of at most " +
                      std::to_string(ConnectionCap(m_Options.maxConnections, m_OpenFileLimit)) +
                      " connections stand, or that address has " +
                      std::to_string(m_Options.maxConnectionsPerAddress) + HeldBack(*heldBack));
        socket.close(error);
        return;
    }
    auto session = std::make_shared<Session>(std::move(socket), m_NextSessionId++, m_Router, m_Limits,
                                             m_Clock, m_Gate, m_Sender, std::move(slot), m_FrameMemory);
    m_Sessions.Add(session);
    session->Start();
}

void ServerCore::ArmSweep() {
    m_SweepTimer.expires_after(m_Options.sweepInterval);
    m_SweepTimer.async_wait([this](const asio::error_code& error) {
        if (error || m_ShuttingDown)
            return;
        CheckTimeouts();
        ArmSweep();
    });
}

void ServerCore::CheckTimeouts() {
    Clock::TimePoint now = m_Clock.Now();
    for (const std::shared_ptr<Session>& session : m_Sessions.All())
        session->CheckTimeouts(now);
}

void ServerCore::BeginShutdown(std::function<void()> finished) {
    if (m_ShuttingDown)
        return;
    m_ShuttingDown = true;
    asio::error_code ignored;
    m_Acceptor.close(ignored);
    m_SweepTimer.cancel();
    m_RetryTimer.cancel();
    Log::Info("shutting down: telling " + std::to_string(m_Sessions.Count()) + " sessions");
    for (const std::shared_ptr<Session>& session : m_Sessions.All()) {
        CloseServer_S2C notice;
        notice.code = static_cast<int32_t>(ErrorCodeDefine::Code_Success);
        Outbox::Send(*session, std::move(notice));
        session->CloseAfterFlush();
    }
    WaitForSessionsToClose(std::move(finished), std::chrono::steady_clock::now() + kShutdownDrainLimit);
}

void ServerCore::WaitForSessionsToClose(std::function<void()> finished,
                                        std::chrono::steady_clock::time_point deadline) {
    if (m_Sessions.Count() == 0 || std::chrono::steady_clock::now() >= deadline) {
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
