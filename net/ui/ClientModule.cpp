/*
 * Keeps the client's one server connection going from start-up on. Init wires the socket's notice,
 * three events and the heartbeat-loss action, then makes the first connection through Reconnect,
 * and Update pumps the socket. A loss ends in OnConnectionLost, which either connects again
 * silently or shows the notice whose button leads back to Reconnect. Two one-shot flags carry a
 * repeated login across the replies: Reconnect sets m_LogInAgain, Handle_OK turns it into a login
 * and m_ResumeAfterLogIn, and Login_OK turns that into a battle request.
 */
#include "net/ui/ClientModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "engine/core/FrameLoop.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/ClientArenaModule.h"
#include "net/session/ClientFightNpcModule.h"
#include "net/session/ClientHeartBeatModule.h"
#include "net/session/ClientInfoModule.h"
#include "net/session/ClientItemModule.h"
#include "net/session/ClientLoginModule.h"
#include "net/session/ClientMissionModule.h"
#include "net/session/ClientMonsterModule.h"
#include "net/session/ClientNpcBlockModule.h"
#include "net/session/ClientOtherModule.h"
#include "net/session/ClientRewardModule.h"
#include "net/session/ClientSkillModule.h"
#include "net/socket/NetMsg.h"
#include "net/socket/SocketClint.h"
#include "net/ui/UI_Connect.h"
#include "net/ui/UI_ConnectLost.h"

#include <utility>

namespace {

// The socket's own notice of a connection that cannot be made.
constexpr const char* kConnectFailedText = "无法连接服务器a ";

struct ServerAddress {
    std::string host = "127.0.0.1";
    uint16_t port = ClientModule::DefaultPort;
};

// A function-local static exists from its first use, so the address can be set before a
// ClientModule is made, whatever the order of static initialisation.
ServerAddress& Address() {
    static ServerAddress address;
    return address;
}

} // namespace

// Replaces host and port together. An open connection is not touched; the next Connect reads the
// new pair.
void ClientModule::SetServerAddress(std::string host, uint16_t port) {
    Address() = ServerAddress{std::move(host), port};
}

const std::string& ClientModule::ServerHost() {
    return Address().host;
}

uint16_t ClientModule::ServerPort() {
    return Address().port;
}

ClientModule::ClientModule() {
    ClaimInstance();
}

ClientModule::~ClientModule() {
    // The listeners and hooks are registered by Init alone, so a module that never ran it has
    // nothing to undo. The ones below hold this and must not outlive it.
    if (!st)
        return;
    EventCenter::RemoveListener(EventListenerType::HandshakeAnswered, this, &ClientModule::HandshakeFinish);
    EventCenter::RemoveListener(EventListenerType::Handle_OK, this, &ClientModule::LogInAgain);
    EventCenter::RemoveListener(EventListenerType::Login_OK, this, &ClientModule::ResumeBattle);
    if (IsInstance())
        SocketClint::SetNoticeHook({});
    if (GameManager* game = GameManager::Instance())
        game->SetConnectionLostAction({});
}

// Reconnect comes last: the protocol modules are initialised, and the hook, listeners and loss
// action are in place, before the first connection can answer or fail.
void ClientModule::Init() {
    ClientArenaModule::Instance().Initialize();
    ClientMissionModule::Instance().Initialize();
    ClientHeartBeatModule::Instance().Initialize();
    ClientLoginModule::Instance().Initialize();
    ClientInfoModule::Instance().Initialize();
    ClientMonsterModule::Instance().Initialize();
    ClientNpcBlockModule::Instance().Initialize();
    ClientOtherModule::Instance().Initialize();
    ClientRewardModule::Instance().Initialize();
    ClientSkillModule::Instance().Initialize();
    ClientItemModule::Instance().Initialize();
    ClientFightNpcModule::Instance().Initialize();
    // The socket's one notice is a failed connect; it comes with the way on.
    SocketClint::SetNoticeHook([this](const std::string& text) {
        HideConnectScreen();
        CancelInvoke("CannotConnect");
        ShowLostNotice(text);
    });
    EventCenter::AddListener(EventListenerType::HandshakeAnswered, this, &ClientModule::HandshakeFinish);
    EventCenter::AddListener(EventListenerType::Handle_OK, this, &ClientModule::LogInAgain);
    EventCenter::AddListener(EventListenerType::Login_OK, this, &ClientModule::ResumeBattle);
    if (GameManager* game = GameManager::Instance())
        game->SetConnectionLostAction([this] {
            // This loss is reported from outside the socket, which may still be open, so it is
            // closed before the common handling runs.
            SocketClint::Instance().Disconnect();
            OnConnectionLost();
        });
    st = true;
    Reconnect();
}

void ClientModule::Update() {
    if (!st)
        return;
    SocketClint::Instance().Update();
    // Asked after the pump, so a loss met while pumping is handled in the same frame.
    if (SocketClint::Instance().TakeConnectionLost())
        OnConnectionLost();
}

void ClientModule::Connect() {
    SocketClint::Instance().Connect(ServerHost(), ServerPort());
}

void ClientModule::Reconnect() {
    // Puts away a screen left from an earlier attempt before sc_connect is overwritten, or that
    // one could no longer be hidden.
    HideConnectScreen();
    SocketClint::Instance().Disconnect();
    // Worked out anew for each attempt: a reconnect from the login screen leaves it false, and
    // Handle_OK then sends no login.
    m_LogInAgain = LoggedIn();
    sc_connect = PoolManager::Instance()->ShowUI<UI_Connect>("UI_Connect", nullptr);
    // Armed before Connect, so an attempt that fails at once finds the timer there to cancel.
    // Without a handshake answer within 4 seconds, CannotConnect runs.
    Invoke("CannotConnect", ConnectTimeoutSeconds, [this] { CannotConnect(); });
    Connect();
}

void ClientModule::OnConnectionLost() {
    Log::Info("connection to the server lost");
    if (!LoggedIn()) {
        // The server drops idle connections; the login screen gets a new one before it is missed.
        // A connection that ended before its handshake is not made again unasked: that would
        // loop against a server that closes at once.
        HideConnectScreen();
        CancelInvoke("CannotConnect");
        // The Connect made here shows no screen and arms no timer; if it cannot be made, the
        // notice hook still tells the player.
        if (ClientLoginModule::Instance().handleShakeState ==
            ClientLoginModule::HandleShakeState::HANDLESHAKE_SUCCEED)
            Connect();
        else
            ShowLostNotice(kConnectFailedText);
        return;
    }
    if (GameManager* game = GameManager::Instance())
        game->StopInvokeHeartBeat();
    JsonModule* tables = JsonModule::Instance();
    ShowLostNotice(tables ? tables->GetLanguageStrById(GameManager::kHeartBeatLostTextId) : "");
}

void ClientModule::LogInAgain() {
    // Reads and clears the flag in one step, so one reconnect logs in at most once and the
    // handshake of a first connection passes without a login.
    if (!std::exchange(m_LogInAgain, false))
        return;
    const ClientLoginModule& login = ClientLoginModule::Instance();
    // Set before the login is sent, so it is in place whenever Login_OK arrives.
    m_ResumeAfterLogIn = true;
    ClientLoginModule::Instance().Login_C2S(login.LastAccount(), login.LastPassword());
}

// The world scene asks for the battle when it starts; one already running asks here, by the
// same request the world sends (the reply reaches the battle as LogicConnectAgain).
void ClientModule::ResumeBattle(int) {
    // Login_OK also follows an ordinary login from the login screen; the flag is false then and no
    // battle is asked for.
    if (!std::exchange(m_ResumeAfterLogIn, false))
        return;
    const GameManager* game = GameManager::Instance();
    const engine::Scene* scene = engine::FrameLoop::Current().Scenes().ActiveScene();
    if (!game || game->id_fight_connectagain == -1 || !scene || scene->Name() != kGameSceneName)
        return;
    auto request = std::make_unique<ConnectAgain_C2S>();
    request->id_fight = game->id_fight_connectagain;
    request->id_info = game->id_info;
    request->type = 1;
    NetMsg::SendMsg(ConnectAgain_C2S::Id, std::move(request));
}

// A missing GameManager counts as not logged in. The test looks at id_info and not at the socket,
// so it can stay true while the connection is down, which lets Reconnect see that a new login is
// due.
bool ClientModule::LoggedIn() const {
    GameManager* game = GameManager::Instance();
    return game && game->id_info != -1;
}

void ClientModule::HandshakeFinish() {
    HideConnectScreen();
    // Left running, the timer would disconnect a working connection 4 seconds after the attempt
    // began.
    CancelInvoke("CannotConnect");
}

void ClientModule::CannotConnect() {
    HideConnectScreen();
    // Drops the attempt still under way, so it cannot complete behind the notice.
    SocketClint::Instance().Disconnect();
    ShowLostNotice("连接服务器超时");
}

// sc_connectLost stays set after the notice is hidden, so the pointer alone does not tell whether
// it stands; being active in the hierarchy does. A hidden one is fetched from the pool and filled
// again.
void ClientModule::ShowLostNotice(const std::string& text) {
    // One way on is enough: a second loss while the notice stands keeps it.
    if (sc_connectLost && sc_connectLost->GetNode()->IsActiveInHierarchy())
        return;
    sc_connectLost = PoolManager::Instance()->ShowUI<UI_ConnectLost>("UI_ConnectLost", nullptr);
    if (!sc_connectLost)
        return;
    sc_connectLost->Init(
        text, [this] { Reconnect(); },
        [] {
            if (GameManager* game = GameManager::Instance())
                game->ExitGame();
        });
}

// Forgetting the pointer lets the handshake, the timeout, a failed connect and a loss all call
// this in any order; a second call does nothing.
void ClientModule::HideConnectScreen() {
    if (sc_connect)
        sc_connect->Hide();
    sc_connect = nullptr;
}
