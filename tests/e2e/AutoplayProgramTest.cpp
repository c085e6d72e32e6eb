/*
 * Runs the built client and server programs as child processes and judges them by exit code,
 * output lines and log. Server starts a server on a port the system picks, and Play runs one
 * headless client against it until it exits or a time bound ends the wait. TemporaryHome gives
 * each simulated user separate folders, so saves and settings do not mix between tests. Tests
 * about the bundled server start the client directly, because Play always names a server. Most
 * scenarios list text fragments that must turn up somewhere in the output, then check the last
 * line for the outcome.
 */
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Covers one program coming up or shutting down, not a played session.
constexpr auto kStartBound = std::chrono::seconds(30);
// Above the longest goal's own timeout (240 s), so a goal that fails reports why before the test
// gives up on it.
constexpr auto kPlayBound = std::chrono::seconds(270);
// The missions goal fights five wild battles and more, each played back round by round in game
// time: on a small machine under the sanitizers it needs the longer bound.
constexpr auto kLongPlayBound = std::chrono::seconds(450);

class TemporaryHome {
public:
    TemporaryHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb-e2e-XXXXXX").string();
        // mkdtemp writes the folder's real name over the six X in pattern, which the next step
        // stores.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_Path = pattern;
    }
    ~TemporaryHome() {
        std::error_code error;
        // Passing an error_code keeps a file that cannot be deleted from throwing out of the
        // destructor.
        std::filesystem::remove_all(m_Path, error);
    }
    const std::filesystem::path& Path() const { return m_Path; }
    // The user's folders of the client, kept apart from the machine's.
    std::map<std::string, std::string> Environment() const {
        return {{"HOME", m_Path.string()},
                {"XDG_CONFIG_HOME", (m_Path / "config").string()},
                {"XDG_DATA_HOME", (m_Path / "share").string()}};
    }

private:
    std::filesystem::path m_Path;
};

// sealbound-server on a free port of loopback, with its save in the given file.
class Server {
public:
    explicit Server(const std::filesystem::path& db, const std::vector<std::string>& settings = {})
        : m_Process(SB_SERVER_BINARY, Arguments(db, settings)) {
        // Port 0 in the arguments lets the system choose, so the address is known only once the
        // server prints it. Waiting for that line also means no client starts before the server
        // listens.
        auto line = m_Process.WaitForLine("listening on 127.0.0.1:", kStartBound);
        if (!line)
            throw std::runtime_error("the server did not start:\n" + m_Process.ErrorText());
        m_Address = "127.0.0.1:" + line->substr(line->rfind(':') + 1);
    }
    ~Server() {
        // Asks the server to stop and waits for it, so that a test can start another server on the
        // same save right after this one goes out of scope.
        m_Process.Signal(SIGTERM);
        m_Process.WaitForExit(kStartBound);
    }
    const std::string& Address() const { return m_Address; }

private:
    // Static because it runs in the initializer list, while the object is still being built.
    static std::vector<std::string> Arguments(const std::filesystem::path& db,
                                              const std::vector<std::string>& settings) {
        std::vector<std::string> arguments = {"--listen",  "127.0.0.1:0", "--db",
                                              db.string(), "--data",      SB_DATA_DIR};
        // Extra settings come last, after the listen address, the save and the data folder.
        arguments.insert(arguments.end(), settings.begin(), settings.end());
        return arguments;
    }

    ChildProcess m_Process;
    std::string m_Address;
};

struct PlayResult {
    // Compared with 0 directly in the tests; an empty optional never equals 0, so a client without
    // an exit code fails the check as well.
    std::optional<int> exitCode;
    std::vector<std::string> lines;
    std::string log;
};

PlayResult Play(const TemporaryHome& home, const std::string& server, std::vector<std::string> extra = {},
                std::chrono::seconds bound = kPlayBound) {
    // extra is appended after the plain --autoplay, so a test that wants another goal passes
    // --autoplay=arena and the like as a second, later option.
    std::vector<std::string> arguments = {"--headless", "--autoplay", "--server",
                                          server,       "--data",     SB_DATA_DIR};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    ChildProcess client(SB_CLIENT_BINARY, arguments, home.Environment());
    PlayResult result;
    // Waits before the output is collected, so lines and log cover the whole run.
    result.exitCode = client.WaitForExit(bound);
    result.lines = client.OutputLines();
    result.log = client.ErrorText();
    return result;
}

// Puts the client's lines into one text for the failure messages.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// "registering the fresh account NAME with the password P" gives NAME and P.
std::pair<std::string, std::string> FreshAccount(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const size_t at = line.find("fresh account ");
        if (at == std::string::npos)
            continue;
        // The words after the marker are read one by one: "ab12 with the password cd34" fills name
        // with ab12 and secret with cd34. A line with too few words, or other words in between, is
        // passed over and the search goes on.
        std::istringstream words(line.substr(at + std::string("fresh account ").size()));
        std::string name, with, the, password, secret;
        if (words >> name >> with >> the >> password >> secret && with == "with" && password == "password")
            return {name, secret};
    }
    // Two empty strings mean no such line; callers check the first one.
    return {};
}

// Matches a fragment anywhere in a line, and says nothing about the order of the lines.
bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(AutoplayProgram, NewUserReachesTheWorldAndComesBackAfterARestartOfBoth) {
    TemporaryHome home;
    std::filesystem::path db = home.Path() / "server.db";
    // Declared outside the block, since the account made against the first server logs in again at
    // the second.
    std::pair<std::string, std::string> account;
    {
        Server server(db);
        PlayResult first = Play(home, server.Address());
        ASSERT_EQ(first.exitCode, 0) << Joined(first.lines) << first.log;
        account = FreshAccount(first.lines);
        ASSERT_FALSE(account.first.empty()) << Joined(first.lines);
        EXPECT_TRUE(HasLine(first.lines, "the account has no role")) << Joined(first.lines);
        EXPECT_TRUE(HasLine(first.lines, "created; entering the world")) << Joined(first.lines);
        EXPECT_EQ(first.lines.back(), "autoplay: reached the world: the game scene is loaded");
    }
    // The first server stopped at the end of the block above, so only the file server.db carries
    // the account and role over.
    Server restarted(db);
    PlayResult second =
        Play(home, restarted.Address(), {"--account", account.first, "--password", account.second});
    ASSERT_EQ(second.exitCode, 0) << Joined(second.lines) << second.log;
    EXPECT_TRUE(HasLine(second.lines, "logged in as " + account.first + "; entering the world"))
        << Joined(second.lines);
    // Without these two checks, a client that made a new account or role after the restart could
    // still reach the world and pass.
    EXPECT_FALSE(HasLine(second.lines, "registering")) << Joined(second.lines);
    EXPECT_FALSE(HasLine(second.lines, "creating the role")) << Joined(second.lines);
}

TEST(AutoplayProgram, CollectionGoalPlaysTheScreensAndReadsBackTheServersState) {
    TemporaryHome home;
    // A new role's 4-star starter takes 8 star sand, a 1-star monster of its species and 4800 gold
    // to promote; the exchange's first offer takes 80 fragments of species 1, here one of them the
    // common fragment.
    const std::filesystem::path stock = home.Path() / "stock.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the server reads it. The 79 fragments and the 1 common fragment make up the 80 the
    // exchange takes.
    std::ofstream(stock) << R"({"gold": 4800, "monsters": [{"species": "starter"}],
        "items": [{"id": 20111, "count": 8}, {"id": 21001, "count": 79}, {"id": 20090, "count": 1}]})";
    Server server(home.Path() / "server.db", {"--starting-stock", stock.string()});
    // The catch is played by chance, a round of paced playback at a time, as in the battle goals.
    PlayResult result =
        Play(home, server.Address(), {"--autoplay=collection", "--timeout", "240", "--lang", "zh"});
    ASSERT_EQ(result.exitCode, 0) << Joined(result.lines) << result.log;
    // The counts follow from each other. The starter, the stocked copy and the catch make 3
    // monsters; the promotion uses up the copy, the decomposition the catch, and the exchange adds
    // one, which leaves 2. Of star sand, 8 - 8 + 1 leaves 1, and the 40 diamonds from the video
    // pay for one re-roll. A new step has to keep this balance or change the last line's numbers.
    for (const char* step :
         {"bought a superior seal card in the gold shop for 800 gold",
          "bought a berry in the gold shop for 150 gold",
          "caught the wild monster: the collection holds 3 monsters", "superior seal cards left 0",
          "used a berry", "team out refused as it must be: 至少派出1只精灵出战",
          "put the caught monster in the team: 2 members, it stands in place 1",
          "dragged the starter from team place 0 to 1", "dragged it back to team place 0",
          "the promotion page shows 4 -> 5 stars, level cap 30 -> 35, stats ",
          "; it takes 20111_8, material monsters 1_1 and 4800 gold",
          "promotion refused while the material slot is empty: 材料不足 (the role holds 8 star sand",
          "chose the material on UI_ChooseMonster (1 candidate(s)): a 1-star Lv 1",
          "the material slot shows 1/1",
          "promoted the starter from 4 to 5 stars for the material monster, 8 star sand and 4800 gold; its "
          "stats are the preview's ",
          "decomposition refused: 出战中的精灵 无法分解",
          "took the caught monster out of the team again: 1 member",
          // A monster whose individual values sum to 150 or more brings one more kind of item.
          "decomposed the caught monster for 1 star sand and 100 gold; the reward notice lists ",
          "re-roll with diamonds refused: 钻石不足 (0 diamonds; a re-roll costs 40)",
          "re-rolled after the video", "watched video 4: 40 diamonds", "re-rolled with 40 diamonds",
          "clicked UI_Game/NodeButtons/BtnBag", "collection: UI_EMChoosePatch: 79 ",
          "the exchange asks: 是否使用79个", "exchanged the fragments: UI_MonsterNewInfo shows ",
          "species 1 with 2 stars; fragments left 0 and 0", "switched the portrait"})
        EXPECT_TRUE(HasLine(result.lines, step)) << step << "\n" << Joined(result.lines);
    // The battles' rewards in gold and experience vary; the rest is fixed.
    const std::string& last = result.lines.back();
    // Checked in two pieces, because the gold between them varies with the battles.
    EXPECT_NE(last.find("collection: the server's state: gold "), std::string::npos) << Joined(result.lines);
    EXPECT_NE(last.find(", diamonds 0, berries 0, star sand 1, 2 monster(s), starter 5 stars Lv "),
              std::string::npos)
        << last;
}

// A 2-star copy of the starter at level 17 knows four skills; the berry 20004 takes it to 18, where
// its species learns a fifth.
TEST(AutoplayProgram, SkillsGoalReadsTheNatureAndSkillPagesAndReplacesASkillOnTheLevelUp) {
    TemporaryHome home;
    const std::filesystem::path stock = home.Path() / "stock.json";
    std::ofstream(stock) << R"({"monsters": [{"species": "starter", "stars": 2, "level": 17}],
        "items": [{"id": 20004, "count": 1}]})";
    Server server(home.Path() / "server.db", {"--starting-stock", stock.string()});
    PlayResult result =
        Play(home, server.Address(), {"--autoplay=skills", "--timeout", "60", "--lang", "en"});
    ASSERT_EQ(result.exitCode, 0) << Joined(result.lines) << result.log;
    // The steps stop short wherever a name or number depends on the monster, and the replaced
    // skill is checked separately below.
    for (const char* step :
         {"skills: clicked UI_Game/NodeButtons/BtnMonster", "skills: the panel shows the monster's nature ",
          "skills: the nature chart lists the multipliers of ", "skills: the skill page shows ",
          "skills: the tips of ",
          "skills: the item took the monster from Lv 17 to Lv 18; UI_ChangeSkill offers ",
          "skills: the server replaced ", " in slot 2: "})
        EXPECT_TRUE(HasLine(result.lines, step)) << step << "\n" << Joined(result.lines);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(result.lines.back().rfind("autoplay: skills: the skill page shows the server's skills ", 0), 0u)
        << Joined(result.lines);
    // The offered skill stands in the slot it replaced, as the server sent the monster back.
    const std::string offers = "UI_ChangeSkill offers ";
    // The skill's name is not fixed in the test but read from the line that offers it.
    const auto offer = std::find_if(result.lines.begin(), result.lines.end(), [&](const std::string& line) {
        return line.find(offers) != std::string::npos;
    });
    ASSERT_NE(offer, result.lines.end()) << Joined(result.lines);
    const size_t from = offer->find(offers) + offers.size();
    // Cuts out the text between the marker and " beside": from "UI_ChangeSkill offers X beside
    // ..." it takes X.
    const std::string learnt = offer->substr(from, offer->find(" beside") - from);
    // The slashes on both sides demand the whole name, so a longer skill name that merely contains
    // it does not count.
    EXPECT_NE(result.lines.back().find("/" + learnt + "/"), std::string::npos) << learnt << "\n"
                                                                               << result.lines.back();
}

// Two players on one server whose boxes unlock in 3 s: the first meets the arena table's opponent
// (two monsters), wins, and opens the box the win brought once its countdown is over; the second
// is matched with the first one's arena team (its starter) and fights it to the end.
TEST(AutoplayProgram, ArenaGoalsOfTwoPlayersFightMatchesAndTheWinnerOpensItsBox) {
    TemporaryHome first;
    TemporaryHome second;
    // One server for both players, with its save in the first player's home. The second home only
    // keeps the second client's own files apart.
    Server server(first.Path() / "server.db", {"--arena-box-seconds", "3"});
    PlayResult winner =
        Play(first, server.Address(), {"--autoplay=arena", "--timeout", "140", "--lang", "en"});
    ASSERT_EQ(winner.exitCode, 0) << Joined(winner.lines) << winner.log;
    // The table's opponent brings 2 monsters, which the second player's check below relies on to
    // tell the two opponents apart. The countdown's last digit is left open, as the 3 s may
    // already be running down when it is read.
    for (const char* step :
         {"arena: clicked UI_Game/NodeButtons/BtnArena", "arena: the starter is in the arena team",
          "arena: matched; the opponent's team brings 2 monster(s)", "autoplay: round 1",
          "arena: won the match: score 0 -> 10", "arena: the box is unlocking; its countdown shows 00m 0",
          "arena: the countdown is over; the box is unlocked"})
        EXPECT_TRUE(HasLine(winner.lines, step)) << step << "\n" << Joined(winner.lines);
    EXPECT_EQ(winner.lines.back().rfind("autoplay: arena: opened the box: gold ", 0), 0u)
        << Joined(winner.lines);

    // Runs after the winner's client has exited, so the match is against the team stored on the
    // server, not against a connected player.
    PlayResult challenger = Play(second, server.Address(), {"--autoplay=arena", "--timeout", "140"});
    ASSERT_EQ(challenger.exitCode, 0) << Joined(challenger.lines) << challenger.log;
    EXPECT_TRUE(HasLine(challenger.lines, "arena: matched; the opponent's team brings 1 monster(s)"))
        << "the first player's team, not the table's\n"
        << Joined(challenger.lines);
    EXPECT_TRUE(HasLine(challenger.lines, "autoplay: the battle ended after round"))
        << Joined(challenger.lines);
    const std::string& last = challenger.lines.back();
    // Either outcome is a pass, since the fight's result is not fixed: a loss leaves the score at
    // 0, and a win goes on to open the box.
    EXPECT_TRUE(last.rfind("autoplay: arena: lost the match: score stays 0", 0) == 0 ||
                last.rfind("autoplay: arena: opened the box", 0) == 0)
        << Joined(challenger.lines);
}

TEST(AutoplayProgram, MissionsGoalFinishesTheFirstStoryMissionClaimsTheFirstGiftAndTheGuideAdvances) {
    TemporaryHome home;
    Server server(home.Path() / "server.db");
    // The client's own limit of 420 s stays below kLongPlayBound, so a stuck run still gets to
    // print its reason.
    PlayResult result =
        Play(home, server.Address(), {"--autoplay=missions", "--timeout", "420"}, kLongPlayBound);
    ASSERT_EQ(result.exitCode, 0) << Joined(result.lines) << result.log;
    // The activity points add up along the way: 10 for the heal task, 20 after the shop, 35 after
    // the feeding and 50 after the hunt, which is what the first gift asks. The gift has to refuse
    // at 10 and open at 50.
    for (const char* step :
         {"the guide's hint shows", "a key sent the guide's hint away", "opened the mission screen",
          "healed; the heal task can be claimed", "claimed the heal task; the reward notice shows",
          // The heal task alone is short of the first gift, which refuses.
          "10 activity points, short of the first gift's 50", "the gift refuses: 活跃度不足，无法领取",
          "the daily shop task is done: 20 activity points",
          "the daily feeding task is done: 35 activity points",
          "claimed the daily shop task on the main screen's list",
          "claimed the daily feeding task on the main screen's list", "clicked the main mission",
          "beat a wild monster in the automatic mode",
          "the story mission can be claimed, and the daily hunt is done: 50 activity points",
          "walked back to where the hunt began", "claimed the story mission; the reward notice shows",
          "50 activity points open the first gift", "claimed the day's first gift; the reward notice shows",
          "the guide advances to step 1"})
        EXPECT_TRUE(HasLine(result.lines, step)) << step << "\n" << Joined(result.lines);
    // Looks for the text anywhere in the last line, so whatever stands before or after it is free
    // to change.
    EXPECT_NE(
        result.lines.back().find("missions: the first story mission is done and claimed; guide step 0 -> 1"),
        std::string::npos)
        << Joined(result.lines);
}

TEST(AutoplayProgram, GivenAccountIsRegisteredWhenMissingAndAWrongPasswordFailsOnOneLine) {
    TemporaryHome home;
    Server server(home.Path() / "server.db");
    // The server's save is new, so walker7 cannot exist yet and the client has to register it.
    PlayResult created = Play(home, server.Address(), {"--account", "walker7", "--password", "stride42"});
    ASSERT_EQ(created.exitCode, 0) << Joined(created.lines) << created.log;
    EXPECT_TRUE(HasLine(created.lines, "registering walker7")) << Joined(created.lines);

    PlayResult refused = Play(home, server.Address(), {"--account", "walker7", "--password", "wrongpass1"});
    // A failed autoplay exits with 1, and its last output line gives the reason.
    EXPECT_EQ(refused.exitCode, 1);
    ASSERT_FALSE(refused.lines.empty());
    // The second run must neither register the name again nor get in: the account exists and its
    // password differs.
    EXPECT_EQ(refused.lines.back(), "autoplay failed: the account walker7 exists and refuses this password");
}

TEST(AutoplayProgram, UnreachableServerFailsWithTheClientsNotice) {
    TemporaryHome home;
    // Port 1 on loopback: nothing listens there.
    PlayResult result = Play(home, "127.0.0.1:1", {"--timeout", "30"});
    // The refusal has to come from the notice the client shows, not from the 30 s limit, whose
    // message reads differently.
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_FALSE(result.lines.empty());
    EXPECT_NE(result.lines.back().find("autoplay failed: the client shows the notice"), std::string::npos)
        << Joined(result.lines);
}

TEST(AutoplayProgram, WithoutAServerTheBundledOneRunsWithItsSaveInTheUsersDataFolder) {
    TemporaryHome home;
    // No --server here, which is what makes the client start its bundled server.
    ChildProcess client(SB_CLIENT_BINARY, {"--headless", "--autoplay", "--data", SB_DATA_DIR},
                        home.Environment());
    std::optional<int> exitCode = client.WaitForExit(kPlayBound);
    ASSERT_EQ(exitCode, 0) << Joined(client.OutputLines()) << client.ErrorText();
    // Environment sets XDG_DATA_HOME to the home's share folder, so the save is expected below
    // that.
    const std::filesystem::path save = home.Path() / "share" / "sealbound" / "sealbound.db";
    EXPECT_TRUE(std::filesystem::is_regular_file(save));
    // Exact equality: read and write for the owner, and no bit for group or others.
    EXPECT_EQ(std::filesystem::status(save).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the save holds the password hashes";
    EXPECT_TRUE(HasLine(client.OutputLines(), "reached the world"));
}

TEST(AutoplayProgram, BundledServerIsHandedTheStartingStockFile) {
    TemporaryHome home;
    // A file the server refuses shows that the bundled one was given it.
    const std::filesystem::path stock = home.Path() / "stock.json";
    // Gold given as text instead of a number is what the server refuses.
    std::ofstream(stock) << R"({"gold": "plenty"})";
    ChildProcess client(
        SB_CLIENT_BINARY,
        {"--headless", "--autoplay", "--data", SB_DATA_DIR, "--starting-stock", stock.string()},
        home.Environment());
    std::optional<int> exitCode = client.WaitForExit(kPlayBound);
    EXPECT_EQ(exitCode, 1);
    const std::vector<std::string> lines = client.OutputLines();
    ASSERT_FALSE(lines.empty());
    // Compares only the beginning, up to the file's path; the detail after it is left open.
    EXPECT_TRUE(lines.back().starts_with("autoplay failed: the bundled server cannot start: starting stock " +
                                         stock.string()))
        << Joined(lines);
}

TEST(AutoplayProgram, TwoWindowsOfOneUserShareOneBundledServer) {
    TemporaryHome home;
    // Started without --autoplay, so it has no goal to finish and keeps its server running while
    // the second window plays.
    ChildProcess first(SB_CLIENT_BINARY, {"--headless", "--data", SB_DATA_DIR}, home.Environment());
    // The second window may start only once the first one's server is up; otherwise it could start
    // one of its own.
    ASSERT_TRUE(first.WaitForLine("bundled server on 127.0.0.1:", kStartBound)) << first.ErrorText();
    ChildProcess second(SB_CLIENT_BINARY, {"--headless", "--autoplay", "--data", SB_DATA_DIR},
                        home.Environment());
    ASSERT_EQ(second.WaitForExit(kPlayBound), 0) << Joined(second.OutputLines()) << second.ErrorText();
    EXPECT_NE(second.ErrorText().find("the game is already running"), std::string::npos)
        << second.ErrorText();
    EXPECT_EQ(second.ErrorText().find("bundled server on"), std::string::npos)
        << "no second server on the save";
    // The registration shows up in the first window's log, because the server that handled it
    // belongs to that window.
    EXPECT_NE(first.ErrorText().find("account registered"), std::string::npos)
        << "the second window's account went to the first window's server:\n"
        << first.ErrorText();
    // The first window does not end by itself, so it is stopped here.
    first.Signal(SIGTERM);
    first.WaitForExit(kStartBound);
}

// Holds a port of loopback for as long as it lives; none when the port is already taken.
class PortHolder {
public:
    // Listens but never accepts; holding the port is all it is for.
    explicit PortHolder(uint16_t port) : m_Socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Connections of earlier tests to the port may linger in TIME_WAIT; they must not stop
        // this listener, which the server then cannot share.
        int reuse = 1;
        ::setsockopt(m_Socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        // A port that is already in use is not an error: the socket is closed and marked -1, and
        // the port counts as taken by whoever holds it.
        if (::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_Socket, 1) != 0) {
            ::close(m_Socket);
            m_Socket = -1;
        }
    }
    ~PortHolder() {
        // After a failed bind or listen the constructor has already closed the socket, and -1
        // keeps it from being closed twice.
        if (m_Socket >= 0)
            ::close(m_Socket);
    }

private:
    int m_Socket;
};

TEST(AutoplayProgram, BundledServerTakesAFreePortWhenTheUsualOneIsTaken) {
    TemporaryHome home;
    PortHolder taken(11086); // held here, or already held by another program: taken either way
    ChildProcess client(SB_CLIENT_BINARY, {"--headless", "--autoplay", "--data", SB_DATA_DIR},
                        home.Environment());
    ASSERT_EQ(client.WaitForExit(kPlayBound), 0) << Joined(client.OutputLines()) << client.ErrorText();
    // The log has to show both halves: the usual port was tried and given up, and no bundled
    // server was announced on it.
    EXPECT_NE(client.ErrorText().find("bundled server cannot take port 11086"), std::string::npos)
        << client.ErrorText();
    EXPECT_EQ(client.ErrorText().find("bundled server on 127.0.0.1:11086,"), std::string::npos);
}

// The battle goals, each on a fresh account against its own server: the walk that meets the
// opponent, a line per round, exit 0 at the goal. One test each, so that they run side by side.
struct BattleGoalCase {
    // Doubles as the value of --autoplay and as the suffix of the test's name, so it may hold only
    // characters gtest allows there.
    const char* goal;
    const char* meeting; // the line of the walk that meets the opponent
    // The full last line of a successful run, compared exactly, while meeting is matched as a
    // fragment.
    const char* last;
};

// gtest finds this function by its argument's type and uses it when it prints the parameter;
// without it, the struct would appear as raw bytes.
void PrintTo(const BattleGoalCase& c, std::ostream* os) {
    *os << c.goal;
}

TEST(AutoplayProgram, ReconnectGoalComesBackFromALostConnectionThroughTheNotice) {
    TemporaryHome home;
    Server server(home.Path() / "server.db");
    // No account is given, so the run starts with a fresh one and loses its connection only after
    // it has reached the game scene.
    PlayResult result = Play(home, server.Address(), {"--autoplay=reconnect"});
    ASSERT_EQ(result.exitCode, 0) << Joined(result.lines) << result.log;
    for (const char* step :
         {"reconnect: cut the connection in the game scene", "reconnect: the notice says",
          "reconnect: chose reconnect", "logged in again as the same role, still in the world"})
        EXPECT_TRUE(HasLine(result.lines, step)) << step << "\n" << Joined(result.lines);
    // An answered heartbeat is the proof that the new connection works, beyond the login having
    // gone through.
    EXPECT_EQ(result.lines.back(),
              "autoplay: reconnect: the server answers the heartbeat on the new connection")
        << Joined(result.lines);
}

class AutoplayBattleGoals : public ::testing::TestWithParam<BattleGoalCase> {};

TEST_P(AutoplayBattleGoals, FightFromTheWorldToTheirGoal) {
    const BattleGoalCase& c = GetParam();
    TemporaryHome home;
    Server server(home.Path() / "server.db");
    // Seal cards hold by chance, one a round: a catch may take a dozen rounds of paced playback.
    ChildProcess client(SB_CLIENT_BINARY,
                        {"--headless", std::string("--autoplay=") + c.goal, "--timeout", "240", "--server",
                         server.Address(), "--data", SB_DATA_DIR},
                        home.Environment());
    // 20 s more than the client's own --timeout of 240, so the client reports its failure before
    // the test stops waiting.
    const std::optional<int> exitCode = client.WaitForExit(std::chrono::seconds(260));
    const std::vector<std::string> lines = client.OutputLines();
    ASSERT_EQ(exitCode, 0) << c.goal << "\n" << Joined(lines) << client.ErrorText();
    EXPECT_EQ(lines.back(), c.last) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, c.meeting)) << Joined(lines);
    // Every goal in the suite has to fight at least one round and return to the map, whatever its
    // last line says.
    EXPECT_TRUE(HasLine(lines, "autoplay: round 1")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "autoplay: back on the map")) << Joined(lines);
}

// A catch ends with 2 monsters: the new role's starter and the one just caught.
INSTANTIATE_TEST_SUITE_P(
    AutoplayProgram, AutoplayBattleGoals,
    ::testing::Values(
        BattleGoalCase{
            "battle", "autoplay: walking to a wild ",
            "autoplay: fought the wild monster to the end in the automatic mode and is back on the map"},
        BattleGoalCase{"catch", "autoplay: walking to a wild ",
                       "autoplay: caught the wild monster: the collection holds 2 monsters"},
        BattleGoalCase{"npc", "autoplay: talking to the blocking NPC",
                       "autoplay: beat the blocking NPC: its fence is open"}),
    [](const ::testing::TestParamInfo<BattleGoalCase>& info) { return std::string(info.param.goal); });

} // namespace

// Stands outside the unnamed namespace but can still use its helpers, since their names are
// visible in the rest of this source file.
TEST(AutoplayProgram, ExploreTalksToAnNpcUsesATransmitPointAndComesBackToTheBirthPoint) {
    TemporaryHome home;
    Server server(home.Path() / "server.db");
    ChildProcess client(
        SB_CLIENT_BINARY,
        {"--headless", "--autoplay=explore", "--server", server.Address(), "--data", SB_DATA_DIR},
        home.Environment());
    std::optional<int> exitCode = client.WaitForExit(kPlayBound);
    std::vector<std::string> lines = client.OutputLines();
    ASSERT_EQ(exitCode, 0) << Joined(lines) << client.ErrorText();
    // Several fragments are short, as the NPC's and the place's names around them are not fixed
    // here.
    for (const char* step :
         {"explore: opened the near list", "by the near list", "explore: talking to", "is over",
          "explore: walking to the transmit point of", "transmit point", "explore: confirmed the return"})
        EXPECT_TRUE(HasLine(lines, step)) << step << "\n" << Joined(lines);
    ASSERT_FALSE(lines.empty());
    // A prefix check: the birth point's coordinates are fixed, the rest of the line is not.
    EXPECT_EQ(lines.back().rfind("autoplay: explore: back at the birth point (61, 65)", 0), 0u)
        << Joined(lines);
}
