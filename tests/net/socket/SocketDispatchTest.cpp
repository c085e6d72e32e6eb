/*
 * Checks how messages are handed to their handlers, without a socket: a test registers handlers
 * with NetMsg, dispatches an envelope from NetMsgDataPool and compares the journal the handlers
 * wrote, which shows who ran and in which order. Untyped handlers receive a record pointer that
 * may be null or of another type, typed ones a reference to their own record. The last test covers
 * the creation, initialisation and disposal order of singletons. NetMsg keeps its handlers
 * process-wide, so its fixture resets it around each test.
 */
#include "base/Log.h"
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
    // Keeps a reference to the journal, which must outlive this object. The name tells apart two
    // objects of the same class.
    LoginHandlers(std::string name, Journal& journal) : m_Name(std::move(name)), m_Journal(journal) {}

    // RecordCast gives null for a missing record, so that case is written down as absent instead
    // of being dereferenced.
    void OnLogin_S2C(IProtoRecord* record) {
        const Login_S2C* reply = RecordCast<Login_S2C>(record);
        m_Journal.push_back(m_Name + ":" + (reply ? std::to_string(reply->id_info) : "<absent>"));
    }
    void OnOther(IProtoRecord*) { m_Journal.push_back(m_Name + ":other"); }

private:
    std::string m_Name;
    Journal& m_Journal;
};

// The returned pointer owns the envelope, while DispatcherMsg takes a plain one. In a call such as
// DispatcherMsg(LoginEnvelope(5).get()) the temporary lives until the dispatch has returned.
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
    // Removal matches id, object and member together: the first object keeps its OnOther handler,
    // and the second keeps its own OnLogin_S2C.
    NetMsg::RemoveListenerMsg(ProtoDefine::Login_S2C, &first, &LoginHandlers::OnLogin_S2C);
    NetMsg::DispatcherMsg(LoginEnvelope(6).get());
    EXPECT_EQ(journal, (Journal{"second:6", "first:other"}));

    NetMsg::RemoveListenerMsg(ProtoDefine::Login_S2C, &second, &LoginHandlers::OnLogin_S2C);
    NetMsg::RemoveListenerMsg(ProtoDefine::Login_S2C, &first, &LoginHandlers::OnOther);
    EXPECT_FALSE(NetMsg::HasListeners(ProtoDefine::Login_S2C));
}

TEST_F(NetMsgTest, UnhandledIdsAbsentRecordsAndUnknownRemovalsAreHarmless) {
    LoginHandlers handlers("h", journal);
    // Nothing is registered at this point, so the removal finds no entry, and the two dispatches
    // after it have no envelope and no handler to work with.
    NetMsg::RemoveListenerMsg(ProtoDefine::Login_S2C, &handlers, &LoginHandlers::OnLogin_S2C);
    NetMsg::DispatcherMsg(nullptr);
    NetMsg::DispatcherMsg(LoginEnvelope(1).get());
    EXPECT_TRUE(journal.empty());

    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, &handlers, &LoginHandlers::OnLogin_S2C);
    // Same object but another member, so the registered handler has to stay; the dispatch below
    // proves it by still reaching it.
    NetMsg::RemoveListenerMsg(ProtoDefine::Login_S2C, &handlers, &LoginHandlers::OnOther);
    NetMsg::DispatcherMsg(
        NetMsgDataPool::GetMsgData(static_cast<uint16_t>(ProtoDefine::Login_S2C), nullptr, 0).get());
    EXPECT_EQ(journal, Journal{"h:<absent>"});
}

TEST_F(NetMsgTest, HandlerMayRemoveItselfWhileDispatched) {
    int owner = 0;
    LoginHandlers later("later", journal);
    // A lambda has no member to be matched by, so it is removed by id and owner alone; the int
    // merely supplies an address. Its removal in the middle of a dispatch must not make the loop
    // skip the next handler, which is why later:1 is expected along with later:2.
    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, &owner, [&](IProtoRecord*) {
        journal.push_back("once");
        NetMsg::RemoveListenerMsg(ProtoDefine::Login_S2C, &owner);
    });
    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, &later, &LoginHandlers::OnLogin_S2C);
    NetMsg::DispatcherMsg(LoginEnvelope(1).get());
    NetMsg::DispatcherMsg(LoginEnvelope(2).get());
    EXPECT_EQ(journal, (Journal{"once", "later:1", "later:2"}));
}

// The same module written with typed handlers, as the session modules are.
class TypedLoginHandlers {
public:
    TypedLoginHandlers(std::string name, Journal& journal) : m_Name(std::move(name)), m_Journal(journal) {}

    void OnLogin_S2C(const Login_S2C& reply) {
        m_Journal.push_back(m_Name + ":" + std::to_string(reply.id_info));
    }
    void OnLoginAgain(const Login_S2C& reply) {
        m_Journal.push_back(m_Name + ":again " + std::to_string(reply.id_fight));
    }
    void OnRegister_S2C(const Register_S2C& reply) {
        m_Journal.push_back(m_Name + ":register " + std::to_string(reply.code));
    }

private:
    std::string m_Name;
    Journal& m_Journal;
};

TEST_F(NetMsgTest, TypedHandlersGetTheirRecordUnderItsIdAndLeaveByTargetAndMember) {
    TypedLoginHandlers first("first", journal);
    TypedLoginHandlers second("second", journal);
    // No id is passed: it comes from the record type in the handler's parameter. Naming the type
    // explicitly, as on the next registration, does the same.
    NetMsg::ListenerMsg(&first, &TypedLoginHandlers::OnLogin_S2C);
    NetMsg::ListenerMsg<Login_S2C>(&second, &TypedLoginHandlers::OnLogin_S2C);
    NetMsg::ListenerMsg(&first, &TypedLoginHandlers::OnLoginAgain);
    NetMsg::ListenerMsg(&first, &TypedLoginHandlers::OnRegister_S2C);
    EXPECT_TRUE(NetMsg::HasListeners(ProtoDefine::Register_S2C));

    auto reply = std::make_unique<Login_S2C>();
    reply->id_info = 7;
    reply->id_fight = 3;
    NetMsg::DispatcherMsg(
        NetMsgDataPool::GetMsgData(static_cast<uint16_t>(ProtoDefine::Login_S2C), std::move(reply), 0).get());
    EXPECT_EQ(journal, (Journal{"first:7", "second:7", "first:again 3"}));

    journal.clear();
    NetMsg::RemoveListenerMsg(&first, &TypedLoginHandlers::OnLogin_S2C);
    // LoginEnvelope sets id_info alone, so id_fight keeps its default and the remaining handler
    // writes 0.
    NetMsg::DispatcherMsg(LoginEnvelope(8).get());
    EXPECT_EQ(journal, (Journal{"second:8", "first:again 0"}));

    NetMsg::RemoveListenerMsg(&second, &TypedLoginHandlers::OnLogin_S2C);
    NetMsg::RemoveListenerMsg(&first, &TypedLoginHandlers::OnLoginAgain);
    EXPECT_FALSE(NetMsg::HasListeners(ProtoDefine::Login_S2C));
    NetMsg::RemoveListenerMsg(&first, &TypedLoginHandlers::OnRegister_S2C);
    EXPECT_FALSE(NetMsg::HasListeners(ProtoDefine::Register_S2C));
}

TEST_F(NetMsgTest, ARecordOfAnotherTypeOrNoneNeverReachesATypedHandlerAndIsLogged) {
    TypedLoginHandlers typed("typed", journal);
    LoginHandlers any("any", journal);
    NetMsg::ListenerMsg(&typed, &TypedLoginHandlers::OnLogin_S2C);
    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, &any, &LoginHandlers::OnOther);
    const auto login = static_cast<uint16_t>(ProtoDefine::Login_S2C);

    CapturedLog log;
    // The envelope says login but holds a register record. The typed handler is passed over and an
    // error logged, while the untyped one under the same id still runs; the same goes for the
    // envelope without a record.
    NetMsg::DispatcherMsg(NetMsgDataPool::GetMsgData(login, std::make_unique<Register_S2C>(), 0).get());
    NetMsg::DispatcherMsg(NetMsgDataPool::GetMsgData(login, nullptr, 0).get());
    EXPECT_EQ(journal, (Journal{"any:other", "any:other"}));
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        (std::vector<std::string>{
            "message " + std::to_string(login) + " carries a Register_S2C, not a Login_S2C; not handled",
            "message " + std::to_string(login) + " carries no record, not a Login_S2C; not handled"}));
}

// Counts constructions in a static, which survives disposal, and Init calls in a member, which
// starts again at 0 with each object. The destructor writes to a static list, as the object itself
// is gone when the order is checked.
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
    // Comes before the counters are cleared, because disposing a leftover Counted would add to
    // s_Order.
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
    // Using it again after Dispose builds a second object, whose own Init count is 1 while s_Made
    // goes up to 2.
    EXPECT_EQ(Counted::Instance().inits, 1);
    EXPECT_EQ(Counted::s_Made, 2);

    Other::Instance();
    TSingletons::DisposeAll();
    EXPECT_FALSE(Counted::HasInstance());
    EXPECT_FALSE(Other::HasInstance());
    // The first entry comes from the single Dispose. Other was made after the second Counted, so
    // DisposeAll destroys it first.
    EXPECT_EQ(Counted::s_Order, (std::vector<std::string>{"counted", "other", "counted"}));
}

} // namespace
