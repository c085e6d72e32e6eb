/*
 * Feeds argument lists to ClientCommandLine::Parse and checks what comes back: filled options when
 * the list is accepted, or a message and no options when it is refused. Accepted and refused lists
 * sit in tables that one loop walks, so a new rule usually needs just a new row. No test depends
 * on another, since each parse starts from its own argument list.
 */
#include "app/startup/ClientCommandLine.h"

#include <gtest/gtest.h>

namespace {

// One argument list with the options it must give. Rows spell out the fields they leave unset as
// well, which pins the defaults: port 11086, timeout 120 and an empty host.
struct AcceptedCase {
    std::vector<std::string> arguments;
    std::string host;
    uint16_t port;
    bool headless;
    std::string goal;
    float timeout;
};

TEST(ClientCommandLine, AcceptedArgumentsFillTheOptions) {
    const AcceptedCase cases[] = {
        {{}, "", 11086, false, "", 120},
        {{"--server", "game.example.net"}, "game.example.net", 11086, false, "", 120},
        {{"--server", "10.0.0.2:4000", "--headless"}, "10.0.0.2", 4000, true, "", 120},
        {{"--server=[::1]:5000"}, "::1", 5000, false, "", 120},
        {{"--server", "::1"}, "::1", 11086, false, "", 120},
        {{"--autoplay"}, "", 11086, false, "world", 120},
        {{"--autoplay=world", "--timeout", "7.5"}, "", 11086, false, "world", 7.5f},
    };
    for (const AcceptedCase& c : cases) {
        ClientCommandLineResult result = ClientCommandLine::Parse(c.arguments);
        // Stops the test on a refused list, because the checks below dereference the optional.
        ASSERT_TRUE(result.options.has_value()) << result.message;
        EXPECT_EQ(result.options->serverHost, c.host);
        EXPECT_EQ(result.options->serverPort, c.port);
        EXPECT_EQ(result.options->headless, c.headless);
        EXPECT_EQ(result.options->autoplayGoal, c.goal);
        EXPECT_FLOAT_EQ(result.options->timeoutSeconds, c.timeout);
    }
}

TEST(ClientCommandLine, AccountDataAndLanguageAreKept) {
    // Account and password are passed as a pair, since one without the other is refused.
    ClientCommandLineResult result = ClientCommandLine::Parse(
        {"--account", "walker7", "--password", "stride42", "--data", "/srv/data", "--lang", "en"});
    ASSERT_TRUE(result.options.has_value()) << result.message;
    EXPECT_EQ(result.options->account, "walker7");
    EXPECT_EQ(result.options->password, "stride42");
    EXPECT_EQ(result.options->dataDir, "/srv/data");
    EXPECT_EQ(result.options->language, "en");
    // The frame rate is an optional so that "not given" stays distinct from an explicit 0, which
    // is accepted further down.
    EXPECT_FALSE(result.options->framesPerSecond.has_value());
    EXPECT_TRUE(result.options->startingStockFile.empty());
    // Parsed without --server, because the two together are refused.
    result = ClientCommandLine::Parse({"--starting-stock", "/srv/stock.json"});
    ASSERT_TRUE(result.options.has_value()) << result.message;
    EXPECT_EQ(result.options->startingStockFile, "/srv/stock.json");
    // 0 and 1000 are accepted, while -1 and 2000 are refused in the table of refusals.
    for (auto [text, framesPerSecond] : {std::pair{"30", 30}, std::pair{"0", 0}, std::pair{"1000", 1000}}) {
        result = ClientCommandLine::Parse({"--fps", text});
        ASSERT_TRUE(result.options.has_value()) << result.message;
        EXPECT_EQ(result.options->framesPerSecond, framesPerSecond);
    }
}

TEST(ClientCommandLine, RefusedArgumentsNameTheirFault) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "unknown argument: --bogus"},
        {{"--server"}, "--server needs a value"},
        {{"--server", "host:0"}, "--server wants HOST or HOST:PORT"},
        {{"--server", "host:70000"}, "--server wants HOST or HOST:PORT"},
        {{"--server", ":11086"}, "--server wants HOST or HOST:PORT"},
        {{"--autoplay=moon"}, "unknown autoplay goal: moon"},
        {{"--timeout", "-3"}, "--timeout wants a positive number"},
        {{"--timeout", "soon"}, "--timeout wants a positive number"},
        {{"--lang", "fr"}, "--lang wants zh or en"},
        {{"--fps", "-1"}, "--fps wants a whole number"},
        {{"--fps", "2000"}, "--fps wants a whole number"},
        {{"--fps", "59.9"}, "--fps wants a whole number"},
        {{"--account", "walker7"}, "--account and --password go together"},
        {{"--server", "host", "--starting-stock", "stock.json"},
         "--starting-stock is for the bundled server"},
    };
    for (const auto& [arguments, reason] : cases) {
        ClientCommandLineResult result = ClientCommandLine::Parse(arguments);
        EXPECT_FALSE(result.options.has_value()) << reason;
        // The reason has to appear somewhere in the message, so the parser may add more text
        // around it.
        EXPECT_NE(result.message.find(reason), std::string::npos) << result.message;
        EXPECT_FALSE(result.helpAsked);
    }
}

TEST(ClientCommandLine, HelpIsAskedAndShowsTheUsage) {
    // --help comes after a valid flag to show that it counts in a later position too.
    ClientCommandLineResult result = ClientCommandLine::Parse({"--headless", "--help"});
    EXPECT_TRUE(result.helpAsked);
    EXPECT_EQ(result.message, ClientCommandLine::Usage());
}

} // namespace
