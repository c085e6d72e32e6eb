/*
 * Ticks an AutoplayDriver by hand beside a real client and an in-process server, and checks how it
 * ends and which lines it reports. The driver's clock is DriverRun::now, which moves only when a
 * test moves it, so timeouts and idle times pass without waiting. The client's frames have to be
 * pumped separately, either with Frame or by PumpUntil, whose predicate ticks the driver.
 */
#include "ClientHarness.h"
#include "MutingProxy.h"

#include "app/startup/AutoplayDriver.h"

#include <gtest/gtest.h>

namespace {

struct DriverRun {
    std::vector<std::string> lines;
    double now = 0;
};

// The driver keeps references to run through both lambdas, so run must outlive it; the tests
// declare it first.
std::unique_ptr<AutoplayDriver> MakeDriver(DriverRun& run, AutoplayDriver::Settings settings) {
    return std::make_unique<AutoplayDriver>(
        settings, [&run](const std::string& line) { run.lines.push_back(line); }, [&run] { return run.now; });
}

TEST(AutoplayDriver, GivesUpAfterItsTimeoutNamingTheStepItWaitedIn) {
    TestFolder folder;
    InProcessServer server(folder.Path());
    MutingProxy proxy(server.Port());
    // A muted proxy keeps the server's answers away, so the login screen never comes.
    proxy.Mute();
    ClientHarness client(folder.Path(), proxy.Port());
    DriverRun run;
    AutoplayDriver::Settings settings;
    settings.timeoutSeconds = 30;
    auto driver = MakeDriver(run, settings);
    driver->Tick();
    // Half a second short of the 30 s limit the driver must still be waiting; at 30.5 it must have
    // given up.
    run.now = 29.5;
    client.Frame();
    driver->Tick();
    EXPECT_FALSE(driver->Finished());
    run.now = 30.5;
    driver->Tick();
    ASSERT_TRUE(driver->Finished());
    EXPECT_FALSE(driver->Succeeded());
    EXPECT_EQ(driver->FailureReason(), "timed out after 30 s while waiting for the login screen");
    EXPECT_TRUE(run.lines.empty());
}

TEST(AutoplayDriver, GivenAccountWithARoleGoesStraightToTheWorld) {
    TestFolder folder;
    InProcessServer server(folder.Path());
    {
        // The account and its role are made by a separate client, which is gone before the driven
        // one starts.
        ClientHarness setup(folder.Path(), server.Port());
        ASSERT_TRUE(setup.RegisterAndLogin("driven1", "secret12"));
        ASSERT_TRUE(setup.CreateRole("Driven"));
    }
    ClientHarness client(folder.Path(), server.Port());
    DriverRun run;
    AutoplayDriver::Settings settings;
    settings.account = "driven1";
    settings.password = "secret12";
    auto driver = MakeDriver(run, settings);
    // run.now stays 0 during the pump, so the driver's own timeout cannot end this run.
    ASSERT_TRUE(client.PumpUntil([&] {
        driver->Tick();
        return driver->Finished();
    }));
    EXPECT_TRUE(driver->Succeeded()) << driver->FailureReason();
    EXPECT_EQ(run.lines, (std::vector<std::string>{"login screen shown; logging in as driven1",
                                                   "logged in as driven1; entering the world",
                                                   "reached the world: the game scene is loaded"}));
}

TEST(AutoplayDriver, IdleGoalHoldsTheGameSceneForItsTimeThenSucceeds) {
    TestFolder folder;
    InProcessServer server(folder.Path());
    ClientHarness client(folder.Path(), server.Port());
    DriverRun run;
    AutoplayDriver::Settings settings;
    settings.goal = "idle";
    auto driver = MakeDriver(run, settings);
    ASSERT_TRUE(client.PumpUntil([&] {
        driver->Tick();
        return !run.lines.empty() && run.lines.back() == "idling in the game scene";
    }));
    // The idle time is bracketed: 14.5 s after the idling line the driver must still hold, and at
    // 15.5 s it must be done.
    run.now += 14.5;
    client.Frame();
    driver->Tick();
    EXPECT_FALSE(driver->Finished());
    run.now += 1;
    driver->Tick();
    ASSERT_TRUE(driver->Finished());
    EXPECT_TRUE(driver->Succeeded()) << driver->FailureReason();
    EXPECT_EQ(run.lines.back(), "idled in the game scene");
}

} // namespace
