#include "ClientHarness.h"

#include "app/startup/AutoplaySteps.h"
#include "app/startup/AutoplayWalkBack.h"
#include "engine/core/Node.h"
#include "world/GameController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A walk back to where the avatar stands, played by a step at chosen times.
struct WalkRun {
    std::vector<std::string> lines;
    std::vector<std::string> failures;
    AutoplaySteps steps{"walk"};
    AutoplayWalkBack walkBack{steps, "a stray", "way back: "};

    explicit WalkRun(Vec3 start) {
        steps.Add("walking back",
                  [this, start](AutoplaySteps::Context& c) { return walkBack.Walk(c, start); });
    }

    void Frame(AutoplayScreens& screens, double elapsed) {
        const std::vector<std::string> tips;
        AutoplayGoal::Context context{screens,
                                      tips,
                                      elapsed,
                                      [this](const std::string& line) { lines.push_back(line); },
                                      [](const std::string&) {},
                                      [this](const std::string& reason) { failures.push_back(reason); }};
        steps.Tick(context);
    }
};

bool OnTheMap() {
    const GameController* world = GameController::Instance();
    return world && world->roleCtrl() && world->curGameState == GameState::Game;
}

TEST(AutoplayWalkBack, ARefusedTouchLetsTheWalkGoOnAndOneLeftUnansweredFailsPastItsBound) {
    TestFolder folder;
    InProcessServer server(folder.Path());
    ClientHarness client(folder.Path(), server.Port());
    ASSERT_TRUE(client.RegisterAndLogin("walkback1", "secret12"));
    ASSERT_TRUE(client.CreateRole("Walkback"));
    ASSERT_TRUE(client.PumpUntil([&] { return client.Screens().InGameScene() && OnTheMap(); }));
    GameController* world = GameController::Instance();

    // No group offers species 0: the server refuses the battle the touch asked for.
    WalkRun refused(world->role()->WorldPosition());
    world->FightMonster(0, 1, WildMonsterType::Nomal);
    // Waiting for the server's answer takes frames of no game time, however many a loaded
    // machine needs.
    ASSERT_TRUE(client.PumpUntil([&] {
        refused.Frame(client.Screens(), 0);
        return refused.steps.Done() || refused.steps.Failed();
    }));
    EXPECT_TRUE(refused.steps.Done());
    EXPECT_TRUE(refused.failures.empty()) << refused.failures.front();
    EXPECT_EQ(refused.lines, (std::vector<std::string>{"way back: meeting a stray"}));

    // The world waits for a battle the server never answers.
    WalkRun unanswered(world->role()->WorldPosition());
    world->SwitchGameState(GameState::Fighting);
    unanswered.Frame(client.Screens(), 0);
    unanswered.Frame(client.Screens(), AutoplayWalkBack::kBattleBound - 0.1);
    EXPECT_TRUE(unanswered.failures.empty());
    unanswered.Frame(client.Screens(), AutoplayWalkBack::kBattleBound + 0.1);
    EXPECT_EQ(
        unanswered.failures,
        (std::vector<std::string>{"walk: no battle followed a wild monster's touch while walking back"}));
}

} // namespace
