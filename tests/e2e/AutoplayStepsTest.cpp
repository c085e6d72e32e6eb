/*
 * Drives AutoplaySteps with chosen elapsed times, so time bounds are checked without real waiting.
 * Each frame ticks the steps with a fresh context, while the screens, the step log and the
 * failures live in the run and carry over from frame to frame. The step lambdas write to that run
 * by reference, and the tests compare the gathered lists at the end.
 */
#include "app/startup/AutoplaySteps.h"
#include "app/startup/AutoplayScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frames of a goal at chosen times, with what the steps reported.
struct StepsRun {
    AutoplayScreens screens;
    std::vector<std::string> tips;
    std::vector<std::string> ran;
    std::vector<std::string> failures;

    void Frame(AutoplaySteps& steps, double elapsed) {
        AutoplayGoal::Context context{screens,
                                      tips,
                                      elapsed,
                                      [](const std::string&) {},
                                      [](const std::string&) {},
                                      [this](const std::string& reason) { failures.push_back(reason); }};
        steps.Tick(context);
    }
};

TEST(AutoplaySteps, StepsRunInOrderAndABoundCountsFromItsOwnStepsStart) {
    StepsRun run;
    AutoplaySteps steps("goal", 15);
    bool firstOver = false;
    steps.Add("first", [&](AutoplaySteps::Context&) {
        run.ran.push_back("first");
        return firstOver;
    });
    steps.Add("second", [&](AutoplaySteps::Context& c) {
        run.ran.push_back("second");
        return steps.Await(c, [] { return false; });
    });
    run.Frame(steps, 0);
    firstOver = true;
    // The first step ends here, yet the second must wait for the next frame: each tick runs one
    // step at most.
    run.Frame(steps, 10);
    EXPECT_EQ(steps.Doing(), "second");
    // The second step began at 24: its bound ends at 39, not 15 after the goal began.
    run.Frame(steps, 24);
    run.Frame(steps, 38.9);
    EXPECT_TRUE(run.failures.empty());
    // 39.1 is 15.1 after 24, past the bound of 15. The frame at 40 follows the failure and runs no
    // step, so six frames leave five entries.
    run.Frame(steps, 39.1);
    run.Frame(steps, 40);
    EXPECT_EQ(run.ran, (std::vector<std::string>{"first", "first", "second", "second", "second"}));
    EXPECT_EQ(run.failures, (std::vector<std::string>{"goal: no answer while second"}));
    EXPECT_TRUE(steps.Failed());
    EXPECT_FALSE(steps.Done());
}

TEST(AutoplaySteps, AFailedClickIsReportedOnceAndAFinishedListRunsNoMore) {
    StepsRun run;
    AutoplaySteps clicking("goal");
    clicking.Add("clicking", [&](AutoplaySteps::Context& c) {
        // No canvas here: nothing can be clicked.
        return clicking.ClickOrFail(c, "UI_None/Button") || clicking.Fail(c, "again");
    });
    // One frame already fails twice, since a false from ClickOrFail leads on to Fail; only the
    // first reason may be kept.
    run.Frame(clicking, 0);
    run.Frame(clicking, 1);
    EXPECT_EQ(run.failures, (std::vector<std::string>{"goal: cannot click UI_None/Button while clicking"}));

    AutoplaySteps finishing("goal");
    int after = 0;
    // Finish must outweigh the false returned after it, which alone would repeat this step.
    finishing.Add("ending early", [&](AutoplaySteps::Context&) {
        finishing.Finish();
        return false;
    });
    finishing.Add("never", [&](AutoplaySteps::Context&) { return ++after > 0; });
    run.Frame(finishing, 0);
    run.Frame(finishing, 1);
    EXPECT_TRUE(finishing.Done());
    EXPECT_EQ(finishing.Doing(), "done");
    EXPECT_EQ(after, 0);
}

} // namespace
