#include "net/ui/ClientModule.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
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
#include "net/socket/SocketClint.h"
#include "net/ui/UI_Connect.h"

namespace {

struct ServerAddress {
    std::string host = "127.0.0.1";
    uint16_t port = ClientModule::DefaultPort;
};

ServerAddress& Address() {
    static ServerAddress address;
    return address;
}

} // namespace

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
    EventCenter::RemoveListener(EventListenerType::HandshakeAnswered, this, &ClientModule::HandshakeFinish);
    if (IsInstance())
        SocketClint::SetNoticeHook({});
}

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
    SocketClint::SetNoticeHook(
        [](const std::string& text) { PoolManager::Instance()->ShowUIClickTips(text, nullptr); });
    EventCenter::AddListener(EventListenerType::HandshakeAnswered, this, &ClientModule::HandshakeFinish);
    st = true;
    sc_connect = PoolManager::Instance()->ShowUI<UI_Connect>("UI_Connect", nullptr);
    Invoke("CannotConnect", ConnectTimeoutSeconds, [this] { CannotConnect(); });
    SocketClint::Instance().Connect(ServerHost(), ServerPort());
}

void ClientModule::Update() {
    if (st)
        SocketClint::Instance().Update();
}

void ClientModule::HandshakeFinish() {
    HideConnectScreen();
    CancelInvoke("CannotConnect");
}

void ClientModule::CannotConnect() {
    HideConnectScreen();
    PoolManager::Instance()->ShowUIClickTips("连接服务器超时", nullptr);
}

void ClientModule::HideConnectScreen() {
    if (sc_connect)
        sc_connect->Hide();
    sc_connect = nullptr;
}
