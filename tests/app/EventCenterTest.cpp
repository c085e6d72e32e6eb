/*
 * Pins down how EventCenter adds, removes and calls listeners. Screen subscribes member functions
 * as real screens do, and its handlers append to a journal shared by the screens of a test, so one
 * comparison checks who was called, with what and in which order. The listener lists are shared by
 * the whole process, hence the Reset around each test. Misuse is expected to throw
 * std::runtime_error, which FailureOf turns into a string.
 */
#include "app/EventCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// A subscriber as screens are written: member functions, added on show and removed on hide.
class Screen {
public:
    Screen(std::string name, Journal& journal) : m_Name(std::move(name)), m_Journal(journal) {}

    // The three events take no, one and two arguments, so a single Show covers each of those
    // callback shapes. Every Show needs a Hide before the next one, or the handlers would be
    // listed twice.
    void Show() {
        EventCenter::AddListener(EventListenerType::Handle_OK, this, &Screen::OnHandleOK);
        EventCenter::AddListener(EventListenerType::Login_OK, this, &Screen::OnLoginOK);
        EventCenter::AddListener(EventListenerType::ToFight, this, &Screen::OnToFight);
    }
    void Hide() {
        EventCenter::RemoveListener(EventListenerType::Handle_OK, this, &Screen::OnHandleOK);
        EventCenter::RemoveListener(EventListenerType::Login_OK, this, &Screen::OnLoginOK);
        EventCenter::RemoveListener(EventListenerType::ToFight, this, &Screen::OnToFight);
    }

    void OnHandleOK() { Note("handle"); }
    void OnOtherHandleOK() { Note("other"); }
    void OnLoginOK(int userState) { Note("login " + std::to_string(userState)); }
    // Takes its argument by const reference, to be subscribed beside OnLoginOK, which takes the
    // same type by value.
    void OnLoginByReference(const int& userState) { Note("login& " + std::to_string(userState)); }
    void OnToFight(int fightId, int team) {
        Note("fight " + std::to_string(fightId) + "," + std::to_string(team));
    }
    void OnLines(const std::vector<std::string>& lines) { Note("lines " + std::to_string(lines.size())); }
    void OnConstHandleOK() const { m_Journal.push_back(m_Name + ":const"); }

private:
    void Note(const std::string& what) { m_Journal.push_back(m_Name + ":" + what); }

    std::string m_Name;
    // Held by reference so that several screens write into one sequence; the journal must outlive
    // them.
    Journal& m_Journal;
};

// Tests leave local screens subscribed when they end. The Reset in TearDown drops those pointers
// before a later broadcast could follow them to destroyed objects.
class EventCenterTest : public testing::Test {
protected:
    void SetUp() override { EventCenter::Reset(); }
    void TearDown() override { EventCenter::Reset(); }

    Journal journal;
};

// An empty result means that the action did not throw. Only std::runtime_error is caught; another
// exception type passes on and fails the test.
std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

// Numbers sampled along the enumeration guard its order: a member inserted before
// UpdateMissionInfo moves at least that last value away from 52.
TEST(EventListenerType, HasAllMembersNumberedInOrder) {
    EXPECT_EQ(static_cast<int>(EventListenerType::Handle_OK), 0);
    EXPECT_EQ(static_cast<int>(EventListenerType::ToFightNpc), 9);
    EXPECT_EQ(static_cast<int>(EventListenerType::UpdateConnectAgain), 23);
    EXPECT_EQ(static_cast<int>(EventListenerType::Monster_AddStarUseMonster), 37);
    EXPECT_EQ(static_cast<int>(EventListenerType::TouchUpFightMonsterItem), 47);
    EXPECT_EQ(static_cast<int>(EventListenerType::UpdateMissionInfo), 52);
}

// Listeners are called in the order they were added. Login joins after loading, misses the
// broadcast of 1 while hidden, and comes back at the end of the lists, so loading is heard first
// each time. One entry per broadcast shows that Hide left nothing behind.
TEST_F(EventCenterTest, ScreenShownHiddenAndShownAgainHearsEachBroadcastOnce) {
    Screen login("login", journal);
    Screen loading("loading", journal);
    loading.Show();
    login.Show();
    login.Hide();
    EventCenter::BroadCast(EventListenerType::Login_OK, 1);
    login.Show();
    EventCenter::BroadCast(EventListenerType::Handle_OK);
    EventCenter::BroadCast(EventListenerType::Login_OK, 2);
    EventCenter::BroadCast(EventListenerType::ToFight, 7, 3);
    EXPECT_EQ(journal, (Journal{"loading:login 1", "loading:handle", "login:handle", "loading:login 2",
                                "login:login 2", "loading:fight 7,3", "login:fight 7,3"}));
}

// The list starts as a:handle, b:handle, a:other, a:handle, and the removal takes the last entry.
// Had it taken the first match, b:handle would lead the journal instead.
TEST_F(EventCenterTest, RemoveTakesTheLatestMatchOfTargetAndFunction) {
    Screen a("a", journal);
    Screen b("b", journal);
    EventCenter::AddListener(EventListenerType::Handle_OK, &a, &Screen::OnHandleOK);
    EventCenter::AddListener(EventListenerType::Handle_OK, &b, &Screen::OnHandleOK);
    EventCenter::AddListener(EventListenerType::Handle_OK, &a, &Screen::OnOtherHandleOK);
    EventCenter::AddListener(EventListenerType::Handle_OK, &a, &Screen::OnHandleOK);

    EventCenter::RemoveListener(EventListenerType::Handle_OK, &a, &Screen::OnHandleOK);
    EventCenter::BroadCast(EventListenerType::Handle_OK);
    EXPECT_EQ(journal, (Journal{"a:handle", "b:handle", "a:other"}));

    // Not in the list (same function, unknown target): nothing changes, nothing fails.
    Screen stranger("stranger", journal);
    // The event still has callbacks, so a target that is not among them is passed over silently.
    // Removing from an event with no callbacks left throws, as the misuse cases show.
    EventCenter::RemoveListener(EventListenerType::Handle_OK, &stranger, &Screen::OnHandleOK);
    journal.clear();
    EventCenter::BroadCast(EventListenerType::Handle_OK);
    EXPECT_EQ(journal, (Journal{"a:handle", "b:handle", "a:other"}));
}

// References and const are stripped when the callback type is worked out: int and const int&
// handlers sit under one event, and one broadcast of 4 reaches both. The vector passed as a
// temporary and the const member function are matched in the same way.
TEST_F(EventCenterTest, ArgumentsByValueOrConstReferenceShareOneCallbackType) {
    Screen s("s", journal);
    EventCenter::AddListener(EventListenerType::Login_OK, &s, &Screen::OnLoginOK);
    EventCenter::AddListener(EventListenerType::Login_OK, &s, &Screen::OnLoginByReference);
    EventCenter::AddListener(EventListenerType::UpdateFightRoundData, &s, &Screen::OnLines);
    EventCenter::AddListener(EventListenerType::Change_language, &s, &Screen::OnConstHandleOK);
    EventCenter::BroadCast(EventListenerType::Login_OK, 4);
    EventCenter::BroadCast(EventListenerType::UpdateFightRoundData, std::vector<std::string>{"x", "y"});
    EventCenter::BroadCast(EventListenerType::Change_language);
    EXPECT_EQ(journal, (Journal{"s:login 4", "s:login& 4", "s:lines 2", "s:const"}));
}

// One misuse: setup prepares the subscriptions, action must throw the given message, and
// heardAfterwards is the journal after a following broadcast of 9.
struct FailureCase {
    const char* name;
    std::function<void(Screen&)> setup;
    std::function<void(Screen&)> action;
    const char* message;
    Journal heardAfterwards;
};

// The first callback fixes the argument types of an event. Adding or removing another type, or
// broadcasting other arguments, then throws with a message of its own kind, and the earlier
// subscription must survive it.
TEST_F(EventCenterTest, MisuseFailsWithItsMessage) {
    const std::vector<FailureCase> cases = {
        {"add of another type",
         [](Screen& s) { EventCenter::AddListener(EventListenerType::Login_OK, &s, &Screen::OnLoginOK); },
         [](Screen& s) { EventCenter::AddListener(EventListenerType::Login_OK, &s, &Screen::OnHandleOK); },
         "尝试添加事件失败",
         {"s:login 9"}},
        {"remove from an event never added",
         [](Screen&) {},
         [](Screen& s) { EventCenter::RemoveListener(EventListenerType::Login_OK, &s, &Screen::OnLoginOK); },
         "移除失败，事件码为空",
         {}},
        {"remove after the last was removed",
         [](Screen& s) {
             EventCenter::AddListener(EventListenerType::Login_OK, &s, &Screen::OnLoginOK);
             // Removing the last callback puts the event back to the state of one never added, so
             // a second removal fails with the same message as in the case above.
             EventCenter::RemoveListener(EventListenerType::Login_OK, &s, &Screen::OnLoginOK);
         },
         [](Screen& s) { EventCenter::RemoveListener(EventListenerType::Login_OK, &s, &Screen::OnLoginOK); },
         "移除失败，事件码为空",
         {}},
        {"remove of another type",
         [](Screen& s) { EventCenter::AddListener(EventListenerType::Login_OK, &s, &Screen::OnLoginOK); },
         [](Screen& s) { EventCenter::RemoveListener(EventListenerType::Login_OK, &s, &Screen::OnToFight); },
         "移除失败，对应事件不同",
         {"s:login 9"}},
        {"broadcast with two arguments to one",
         [](Screen& s) { EventCenter::AddListener(EventListenerType::Login_OK, &s, &Screen::OnLoginOK); },
         [](Screen&) { EventCenter::BroadCast(EventListenerType::Login_OK, 1, 2); },
         "广播事件错误，对应事件为空",
         {"s:login 9"}},
        {"broadcast with an argument of another type",
         [](Screen& s) { EventCenter::AddListener(EventListenerType::Login_OK, &s, &Screen::OnLoginOK); },
         [](Screen&) { EventCenter::BroadCast(EventListenerType::Login_OK, std::string("1")); },
         "广播事件错误，对应事件为空",
         {"s:login 9"}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case clears the lists itself. The previous
        // case's screen is already destroyed and must not be called by this one's broadcast.
        EventCenter::Reset();
        journal.clear();
        Screen s("s", journal);
        c.setup(s);
        EXPECT_EQ(FailureOf([&] { c.action(s); }), c.message);
        // What was subscribed before the failure still hears its broadcasts.
        EventCenter::BroadCast(EventListenerType::Login_OK, 9);
        // In the two cases that leave no subscription, the broadcast of 9 reaches nobody and the
        // journal stays empty, without an exception.
        EXPECT_EQ(journal, c.heardAfterwards);
    }
}

// A broadcast without listeners is no error, whether it carries no, one or two arguments.
TEST_F(EventCenterTest, BroadcastsThatReachNobodyDoNothing) {
    Screen s("s", journal);
    EXPECT_EQ(FailureOf([] {
                  EventCenter::BroadCast(EventListenerType::ObjHide);
                  EventCenter::BroadCast(EventListenerType::ClickBagItem, 3);
                  EventCenter::BroadCast(EventListenerType::ClickUseItem, 3, 4);
              }),
              "");
    // An event whose callbacks take an argument ignores a broadcast without one.
    EventCenter::AddListener(EventListenerType::Login_OK, &s, &Screen::OnLoginOK);
    // Leaving the argument out is tolerated, unlike the broadcasts with too many or wrongly typed
    // arguments above, which throw.
    EXPECT_EQ(FailureOf([] { EventCenter::BroadCast(EventListenerType::Login_OK); }), "");
    EXPECT_TRUE(journal.empty());
}

// A broadcast runs over the callbacks as they stood when it began. The first callback removes late
// and adds added, yet late is still called in that round and added is not; both changes show in
// the next one.
TEST_F(EventCenterTest, ChangesDuringABroadcastApplyToLaterBroadcasts) {
    Screen late("late", journal);
    Screen added("added", journal);
    // A lambda cannot be compared for removal, so the address of the journal serves as its key.
    // The empty angle brackets state that the callback takes no arguments.
    EventCenter::AddListener<>(EventListenerType::RoundFinish, &journal, [&] {
        journal.push_back("first");
        EventCenter::RemoveListener(EventListenerType::RoundFinish, &late, &Screen::OnHandleOK);
        EventCenter::AddListener(EventListenerType::RoundFinish, &added, &Screen::OnHandleOK);
    });
    EventCenter::AddListener(EventListenerType::RoundFinish, &late, &Screen::OnHandleOK);

    EventCenter::BroadCast(EventListenerType::RoundFinish);
    EXPECT_EQ(journal, (Journal{"first", "late:handle"}));

    journal.clear();
    // Removal by target alone takes out the lambda, so the second round cannot repeat its changes
    // and only added is left.
    EventCenter::RemoveListener<>(EventListenerType::RoundFinish, &journal);
    EventCenter::BroadCast(EventListenerType::RoundFinish);
    EXPECT_EQ(journal, (Journal{"added:handle"}));
}

// The exception leaves through BroadCast to the caller, and callbacks further down the list are
// not reached: after hears nothing of 2.
TEST_F(EventCenterTest, ExceptionInACallbackEndsTheBroadcast) {
    Screen after("after", journal);
    int owner = 0;
    EventCenter::AddListener<int>(EventListenerType::ClickBagItem, &owner, [](int index) {
        throw std::runtime_error("bad item " + std::to_string(index));
    });
    EventCenter::AddListener(EventListenerType::ClickBagItem, &after, &Screen::OnLoginOK);
    EXPECT_EQ(FailureOf([] { EventCenter::BroadCast(EventListenerType::ClickBagItem, 2); }), "bad item 2");
    EXPECT_TRUE(journal.empty());

    // The callback that threw stays subscribed until it is removed here. The broadcast of 6 then
    // reaches after, so the earlier exception did not block the event.
    EventCenter::RemoveListener<int>(EventListenerType::ClickBagItem, &owner);
    EventCenter::BroadCast(EventListenerType::ClickBagItem, 6);
    EXPECT_EQ(journal, (Journal{"after:login 6"}));
}

} // namespace
