/*
 * Drives the server from a test over one blocking TCP connection to the loopback address. Records
 * go out through Send, which packs them into a frame for SendRaw, and come back through Receive,
 * which cuts one frame off the stream by its length header and unpacks it. The session steps sit
 * on top of that pair: a step sends its request and takes the very next frame as the answer, so
 * any other frame arriving in between fails it. Enter chains handshake, registration and login in
 * the order a session needs.
 */
#include "TestClient.h"

#include "net/proto/NetUtilcs.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

// Bounds a single recv call, not a whole frame: each piece that arrives starts the wait anew.
constexpr int kReadBoundSeconds = 10;

} // namespace

TestClient::TestClient(uint16_t port, const char* from) {
    m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (from) {
        // The port stays 0, so the kernel picks a free one and several clients can share a source
        // address.
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &source.sin_addr);
        if (::bind(m_Socket, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0)
            throw std::runtime_error(std::string("cannot connect from ") + from);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to the test server");
    // When the time runs out, recv fails with an error; ReadExactly then gives false, and so does
    // WaitForClose.
    timeval bound{kReadBoundSeconds, 0};
    ::setsockopt(m_Socket, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    // Without this a small frame could wait in the kernel for the acknowledgement of the one
    // before it.
    int on = 1;
    ::setsockopt(m_Socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

TestClient::~TestClient() {
    if (m_Socket >= 0)
        ::close(m_Socket);
}

// A failed send is not reported here; a lost connection shows up in the next read.
void TestClient::SendRaw(std::span<const uint8_t> bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // The flag keeps a write to a closed connection from ending the test process with SIGPIPE.
        ssize_t n = ::send(m_Socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

void TestClient::Send(uint16_t id, std::unique_ptr<IProtoRecord> record) {
    NetMsgData message(id, std::move(record), 0);
    SendRaw(NetUtilcs::PackNetMsg(message));
}

// TCP may hand over a frame in pieces, so this loops until all have come. A size of 0 succeeds
// without touching the socket, which a frame with no payload relies on.
bool TestClient::ReadExactly(uint8_t* out, size_t size) {
    size_t got = 0;
    while (got < size) {
        ssize_t n = ::recv(m_Socket, out + got, size - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

std::unique_ptr<NetMsgData> TestClient::Receive() {
    std::vector<uint8_t> frame(4);
    if (!ReadExactly(frame.data(), 4))
        return nullptr;
    // The length is little-endian and leaves out the 4 header bytes: 2C 01 means 300, so the whole
    // frame takes 304.
    size_t length = frame[0] | (frame[1] << 8);
    frame.resize(4 + length);
    if (!ReadExactly(frame.data() + 4, length))
        return nullptr;
    return NetUtilcs::UnpackNetMsg(frame);
}

// Both an orderly end and a reset count as closed; a timeout does not.
bool TestClient::WaitForClose() {
    uint8_t byte = 0;
    for (;;) {
        ssize_t n = ::recv(m_Socket, &byte, 1, 0);
        if (n == 0)
            return true;
        if (n < 0)
            return errno == ECONNRESET;
    }
}

void TestClient::Shutdown() {
    ::shutdown(m_Socket, SHUT_RDWR);
}

// The tokens run 0, 1, 2, 3, the client sending the even ones. A failed assertion only leaves this
// method, so the caller carries on.
void TestClient::Handshake() {
    ::Handshake hand1;
    hand1.token = 0;
    hand1.version = 5;
    Send(hand1);
    std::optional<::Handshake> hand2 = Expect<::Handshake>();
    ASSERT_TRUE(hand2);
    ASSERT_EQ(hand2->token, 1);
    ::Handshake hand3;
    hand3.token = 2;
    hand3.version = 5;
    Send(hand3);
    std::optional<::Handshake> hand4 = Expect<::Handshake>();
    ASSERT_TRUE(hand4);
    ASSERT_EQ(hand4->token, 3);
}

int32_t TestClient::Register(const std::string& account, const std::string& password) {
    Register_C2S request;
    UserData user;
    user.userAccount = account;
    user.userPassword = password;
    request.userData = user;
    Send(request);
    std::optional<Register_S2C> reply = Expect<Register_S2C>();
    // -1 means no usable answer came; Expect has already recorded the failure.
    return reply ? reply->code : -1;
}

Login_S2C TestClient::Login(const std::string& account, const std::string& password) {
    Login_C2S request;
    request.account = account;
    request.password = password;
    Send(request);
    std::optional<Login_S2C> reply = Expect<Login_S2C>();
    if (!reply) {
        Login_S2C failed;
        failed.code = -1;
        return failed;
    }
    return *reply;
}

int32_t TestClient::CreateRole(int32_t idInfo, const std::string& name, int32_t species) {
    CreateRole_C2S request;
    request.id_info = idInfo;
    request.userName = name;
    request.id_monster = species;
    Send(request);
    std::optional<CreateRole_S2C> reply = Expect<CreateRole_S2C>();
    return reply ? reply->code : -1;
}

int32_t TestClient::Enter(const std::string& account, const std::string& password) {
    Handshake();
    EXPECT_EQ(Register(account, password), 1);
    Login_S2C login = Login(account, password);
    EXPECT_EQ(login.code, 1);
    return login.id_info;
}

// The frames must come in exactly this order. All six are read before the check, so each missing
// one gets its own failure message.
std::optional<RoleSnapshot> RoleSnapshot::Read(TestClient& client) {
    auto info = client.Expect<GetInfo_S2C>();
    auto monsters = client.Expect<GetListUserMonster_S2C>();
    auto items = client.Expect<GetAllItem_S2C>();
    auto other = client.Expect<GetOtherInfo_S2C>();
    auto arena = client.Expect<GetArenaData_S2C>();
    auto missions = client.Expect<GetAllMissionInfo_S2C>();
    if (!info || !monsters || !items || !other || !arena || !missions)
        return std::nullopt;
    return RoleSnapshot{*info, *monsters, *items, *other, *arena, *missions};
}
