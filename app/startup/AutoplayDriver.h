#pragma once

#include "app/startup/AutoplayGoal.h"
#include "app/startup/AutoplayScreens.h"

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

// Plays the client by itself through its real screens, as a player would: it finds widgets by
// path, types into the fields and clicks the buttons, and reads the tips the screens show. Goal
// "world": register (a generated account, or the given one when it does not exist yet), log in,
// create a role when the account has none, and enter the game scene. Any other goal is played
// from there by its AutoplayGoal. One line per step goes to the printer. Tick it once per frame.
class AutoplayDriver {
public:
    using Printer = std::function<void(const std::string&)>;
    using Clock = std::function<double()>; // seconds

    struct Settings {
        std::string account;  // empty: a fresh generated account
        std::string password; // with account
        double timeoutSeconds = 120;
        unsigned seed = std::random_device{}();
        std::string goal = "world";
    };

    AutoplayDriver(Settings settings, Printer printer, Clock clock);

    void Tick();

    bool Finished() const { return m_Outcome.has_value(); }
    bool Succeeded() const { return m_Outcome.value_or(false); }
    const std::string& FailureReason() const { return m_Failure; }

private:
    enum class Step {
        WaitLoginScreen,
        Login,
        WaitLoginAnswer,
        OpenRegister,
        Register,
        WaitRegisterAnswer,
        WaitCreateRoleScreen,
        CreateRole,
        ConfirmCreateRole,
        WaitCreateRoleAnswer,
        WaitGameScene,
        PlayGoal,
    };

    void RunStep();
    void TickGoal(double elapsed);
    void Enter(Step step, const std::string& line = {});
    void Succeed(const std::string& line);
    void Fail(const std::string& reason);
    bool Act(bool done, const std::string& what);
    void OnTip(const std::string& text);
    std::string GenerateName(const std::string& prefix, size_t length);
    const char* Describe(Step step) const;

    Settings m_Settings;
    Printer m_Print;
    Clock m_Clock;
    AutoplayScreens m_Screens;
    std::mt19937 m_Random;
    double m_StartedAt = 0;
    bool m_Started = false;
    Step m_Step = Step::WaitLoginScreen;
    bool m_RegisteredHere = false;
    std::string m_RoleName;
    std::unique_ptr<AutoplayGoal> m_Goal;
    double m_GoalStartedAt = 0;
    std::optional<bool> m_Outcome;
    std::string m_Failure;
};
