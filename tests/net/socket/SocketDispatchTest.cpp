#include "base/TSingleton.h"
#include "net/proto/NetMsgDataPool.h"
#include "net/proto/ProtoRecords.h"
#include "net/socket/NetMsg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// A protocol module as the feature modules are written: member handlers registered by id.
class LoginHandlers {
public:
    LoginHandlers(std::string name, Journal& journal) : m_Name(std::move(name)), m_Journal(journal) {}

    void OnLogin_S2C(IProtoRecord* record) {
        const Login_S2C* reply = RecordCast<Login_S2C>(record);
        m_Journal.push_back(m_Name + ":" + (reply ? std::to_string(reply->id_info) : "<absent>"));
    }
    void OnOther(IProtoRecord*) { m_Journal.push_back(m_Name + ":other"); }

private:
    std::string m_Name;
    Journal& m_Journal;
};

std::unique_ptr<NetMsgData> LoginEnvelope(int32_t idInfo) {
    auto reply = std::make_unique<Login_S2C>();
    reply->id_info = idInfo;
    return NetMsgDataPool::GetMsgData(static_cast<uint16_t>(ProtoDefine::Login_S2C), std::move(reply), 0);
}

class NetMsgTest : public testing::Test {
protected:
    void SetUp() override { NetMsg::Reset(); }
    void TearDown() override { NetMsg::Reset(); }

    Journal journal;
};

TEST_F(NetMsgTest, HandlersOfOneIdRunInRegistrationOrderAndLeaveByIdentity) {
    LoginHandlers first("first", journal);
    LoginHandlers second("second", journal);
    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, &first, &LoginHandlers::OnLogin_S2C);
    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, &second, &LoginHandlers::OnLogin_S2C);
    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, &first, &LoginHandlers::OnOther);

    NetMsg::DispatcherMsg(LoginEnvelope(5).get());
    EXPECT_EQ(journal, (Journal{"first:5", "second:5", "first:other"}));

    journal.clear();
    NetMsg::RemoveListenerMsg(ProtoDefine::Login_S2C, &first, &LoginHandlers::OnLogin_S2C);
    NetMsg::DispatcherMsg(LoginEnvelope(6).get());
    EXPECT_EQ(journal, (Journal{"second:6", "first:other"}));

    NetMsg::RemoveListenerMsg(ProtoDefine::Login_S2C, &second, &LoginHandlers::OnLogin_S2C);
    NetMsg::RemoveListenerMsg(ProtoDefine::Login_S2C, &first, &LoginHandlers::OnOther);
    EXPECT_FALSE(NetMsg::HasListeners(ProtoDefine::Login_S2C));
}

TEST_F(NetMsgTest, UnhandledIdsAbsentRecordsAndUnknownRemovalsAreHarmless) {
    LoginHandlers handlers("h", journal);
    NetMsg::RemoveListenerMsg(ProtoDefine::Login_S2C, &handlers, &LoginHandlers::OnLogin_S2C);
    NetMsg::DispatcherMsg(nullptr);
    NetMsg::DispatcherMsg(LoginEnvelope(1).get());
    EXPECT_TRUE(journal.empty());

    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, &handlers, &LoginHandlers::OnLogin_S2C);
    NetMsg::RemoveListenerMsg(ProtoDefine::Login_S2C, &handlers, &LoginHandlers::OnOther);
    NetMsg::DispatcherMsg(
        NetMsgDataPool::GetMsgData(static_cast<uint16_t>(ProtoDefine::Login_S2C), nullptr, 0).get());
    EXPECT_EQ(journal, Journal{"h:<absent>"});
}

TEST_F(NetMsgTest, HandlerMayRemoveItselfWhileDispatched) {
    int owner = 0;
    LoginHandlers later("later", journal);
    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, &owner, [&](IProtoRecord*) {
        journal.push_back("once");
        NetMsg::RemoveListenerMsg(ProtoDefine::Login_S2C, &owner);
    });
    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, &later, &LoginHandlers::OnLogin_S2C);
    NetMsg::DispatcherMsg(LoginEnvelope(1).get());
    NetMsg::DispatcherMsg(LoginEnvelope(2).get());
    EXPECT_EQ(journal, (Journal{"once", "later:1", "later:2"}));
}

class Counted : public TSingleton<Counted> {
public:
    Counted() { ++s_Made; }
    ~Counted() override { s_Order.push_back("counted"); }
    void Init() override { ++inits; }

    int inits = 0;
    static inline int s_Made = 0;
    static inline std::vector<std::string> s_Order;
};

class Other : public TSingleton<Other> {
public:
    ~Other() override { Counted::s_Order.push_back("other"); }
};

TEST(TSingleton, CreatedOnFirstUseInitialisedOnceAndDisposedNewestFirst) {
    TSingletons::DisposeAll();
    Counted::s_Made = 0;
    Counted::s_Order.clear();
    EXPECT_FALSE(Counted::HasInstance());

    Counted& made = Counted::Instance();
    EXPECT_EQ(&Counted::GetInstance(), &made);
    EXPECT_EQ(made.inits, 1);
    EXPECT_EQ(Counted::s_Made, 1);

    Counted::Dispose();
    EXPECT_FALSE(Counted::HasInstance());
    EXPECT_EQ(Counted::Instance().inits, 1);
    EXPECT_EQ(Counted::s_Made, 2);

    Other::Instance();
    TSingletons::DisposeAll();
    EXPECT_FALSE(Counted::HasInstance());
    EXPECT_FALSE(Other::HasInstance());
    EXPECT_EQ(Counted::s_Order, (std::vector<std::string>{"counted", "other", "counted"}));
}

} // namespace
