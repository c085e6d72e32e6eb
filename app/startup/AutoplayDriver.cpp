/*
 * Takes the client from the login screen into the game scene, then hands each frame to the chosen
 * goal. Tick checks the timeout, notices and tips before it runs the current step, and a step
 * either waits, acts on widgets or enters the next one. Server answers arrive in two ways:
 * successes are taken from m_Screens inside the steps, refusals come as tips and are handled in
 * OnTip. Once Succeed or Fail has set m_Outcome, further ticks do nothing.
 */
#include "app/startup/AutoplayDriver.h"

#include "app/ScreenTexts.h"

#include <array>
#include <cstdio>

namespace {

// These texts are keys: OnTip translates them before comparing, so they must match the
// untranslated tips exactly.
constexpr const char* kWrongLogin = "账号或密码错误";
constexpr const char* kAccountTaken = "账号已存在";
constexpr const char* kRoleNameTaken = "玩家名已存在";
constexpr const char* kRoleRefused = "创建角色出错";
// The whole length of a generated name, prefix included.
constexpr size_t kNameLength = 12;

} // namespace

// m_Random and m_Goal read m_Settings, not the moved-from parameter, and rely on m_Settings being
// declared before them. The goal is null for "world".
AutoplayDriver::AutoplayDriver(Settings settings, Printer printer, Clock clock)
    : m_Settings(std::move(settings)), m_Print(std::move(printer)), m_Clock(std::move(clock)),
      m_Random(m_Settings.seed), m_Goal(MakeAutoplayGoal(m_Settings.goal)) {}

void AutoplayDriver::Tick() {
    if (Finished())
        return;
    // Time counts from the first tick, not from construction.
    if (!m_Started) {
        m_Started = true;
        m_StartedAt = m_Clock();
    }
    double elapsed = m_Clock() - m_StartedAt;
    // One limit covers the login and the goal together, so a slow login leaves the goal less time.
    if (elapsed > m_Settings.timeoutSeconds) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", m_Settings.timeoutSeconds);
        std::string doing = m_Step == Step::PlayGoal ? m_Goal->Describe() : Describe(m_Step);
        Fail(std::string("timed out after ") + seconds + " s while " + doing);
        return;
    }
    // From here on tips belong to the goal, and the notice check below no longer runs.
    if (m_Step == Step::PlayGoal) {
        TickGoal(elapsed);
        return;
    }
    if (auto notice = m_Screens.TipBox()) {
        Fail("the client shows the notice \"" + *notice + "\" while " + Describe(m_Step));
        return;
    }
    // Tips come before the step because they may change it: after a wrong login OnTip enters
    // OpenRegister, and RunStep already acts on that in the same frame. The loop stops once
    // finished so that a later tip cannot replace the outcome.
    for (const std::string& tip : m_Screens.NewTips()) {
        OnTip(tip);
        if (Finished())
            return;
    }
    RunStep();
}

void AutoplayDriver::RunStep() {
    switch (m_Step) {
    case Step::WaitLoginScreen:
        if (!m_Screens.Shown("LoginUI"))
            return;
        // The generated names are stored in the settings, so registering and logging in later use
        // the same pair.
        if (m_Settings.account.empty()) {
            m_Settings.account = GenerateName("sb", kNameLength);
            m_Settings.password = GenerateName("pw", kNameLength);
            Enter(Step::OpenRegister, "login screen shown; registering the fresh account " +
                                          m_Settings.account + " with the password " + m_Settings.password);
        } else {
            Enter(Step::Login, "login screen shown; logging in as " + m_Settings.account);
        }
        return;
    case Step::OpenRegister:
        // The button is pressed on each frame until the register screen shows; a press that fails
        // ends the run.
        if (m_Screens.Shown("RegisterUI"))
            Enter(Step::Register);
        else
            Act(m_Screens.Click("LoginUI/BtnRegister"), "press the register button of the login screen");
        return;
    case Step::Register:
        // The chain stops at the first widget that cannot be used, so the form is sent only when
        // every field was filled.
        if (Act(m_Screens.Replace("RegisterUI/InputAccount", m_Settings.account) &&
                    m_Screens.Replace("RegisterUI/InputPassword", m_Settings.password) &&
                    m_Screens.Replace("RegisterUI/InputPasswordAgain", m_Settings.password) &&
                    m_Screens.Click("RegisterUI/BtnRegister"),
                "fill in and send the register screen"))
            Enter(Step::WaitRegisterAnswer, "register screen sent for " + m_Settings.account);
        return;
    case Step::WaitRegisterAnswer:
        if (m_Screens.TakeRegisterOK()) {
            // Remembered so that a refused login after this is reported as a failure instead of
            // leading back to registering.
            m_RegisteredHere = true;
            Enter(Step::Login, "registered " + m_Settings.account + "; logging in");
        }
        return;
    case Step::Login:
        // After registering, the register screen may still be up; typing waits until only the
        // login screen is left.
        if (!m_Screens.Shown("LoginUI") || m_Screens.Shown("RegisterUI"))
            return;
        if (Act(m_Screens.Replace("LoginUI/InputAccount", m_Settings.account) &&
                    m_Screens.Replace("LoginUI/InputPassword", m_Settings.password) &&
                    m_Screens.Click("LoginUI/BtnLogin"),
                "fill in and send the login screen"))
            Enter(Step::WaitLoginAnswer);
        return;
    case Step::WaitLoginAnswer:
        if (auto userState = m_Screens.TakeLoginOK()) {
            // A user state of 0 means the account has no role yet.
            if (*userState == 0)
                Enter(Step::WaitCreateRoleScreen,
                      "logged in as " + m_Settings.account + "; the account has no role");
            else
                Enter(Step::WaitGameScene, "logged in as " + m_Settings.account + "; entering the world");
        }
        return;
    case Step::WaitCreateRoleScreen:
        if (m_Screens.Shown("UI_CreateRole"))
            Enter(Step::CreateRole);
        return;
    case Step::CreateRole:
        // Picked anew on every entry, which gives a different random name after a taken one sent
        // the driver back here.
        m_RoleName = GenerateName("Hero", kNameLength);
        if (Act(m_Screens.Replace("UI_CreateRole/InputName", m_RoleName) &&
                    m_Screens.Click("UI_CreateRole/BtnConfirm"),
                "fill in and confirm the role creation screen"))
            Enter(Step::ConfirmCreateRole);
        return;
    case Step::ConfirmCreateRole:
        // The dialog is checked first so that Act, which fails the run on a missed click, is not
        // reached while it has yet to appear.
        if (m_Screens.Shown("UI_Confirm") &&
            Act(m_Screens.Click("UI_Confirm/BtnSure"), "confirm the role creation dialog"))
            Enter(Step::WaitCreateRoleAnswer, "creating the role " + m_RoleName);
        return;
    case Step::WaitCreateRoleAnswer:
        if (m_Screens.TakeCreateRoleOK())
            Enter(Step::WaitGameScene, "role " + m_RoleName + " created; entering the world");
        return;
    case Step::WaitGameScene:
        if (!m_Screens.InGameScene())
            return;
        if (!m_Goal) {
            Succeed("reached the world: the game scene is loaded");
            return;
        }
        m_GoalStartedAt = m_Clock();
        Enter(Step::PlayGoal, "reached the world: the game scene is loaded; playing " + m_Settings.goal);
        return;
    // Tick routes this step to TickGoal, so there is nothing to do here.
    case Step::PlayGoal:
        return;
    }
}

void AutoplayDriver::TickGoal(double elapsed) {
    std::vector<std::string> tips = m_Screens.NewTips();
    for (const std::string& tip : tips)
        m_Print("tip: " + tip);
    // The goal's time excludes the login: with a first tick at 10 s, the goal entered at 35 s and
    // now at 40 s, it is 30 - 25 = 5 s. The context refers to the local tips, so a goal must not
    // keep it after Tick returns.
    AutoplayGoal::Context context{m_Screens,
                                  tips,
                                  elapsed - (m_GoalStartedAt - m_StartedAt),
                                  m_Print,
                                  [this](const std::string& line) { Succeed(line); },
                                  [this](const std::string& reason) { Fail(reason); }};
    m_Goal->Tick(context);
}

void AutoplayDriver::OnTip(const std::string& text) {
    m_Print("tip: " + text);
    // The tips show in the player's language.
    auto is = [&text](const char* tip) { return text == ScreenTexts::Translate(tip); };
    // Each tip counts only in the step that waits for its answer; elsewhere it is just printed.
    // The login refusal does not tell a missing account from a wrong password, so registering
    // settles it: if the account turns out to be taken, the password was wrong.
    if (is(kWrongLogin) && m_Step == Step::WaitLoginAnswer) {
        if (m_RegisteredHere)
            Fail("login refused right after registering " + m_Settings.account);
        else
            Enter(Step::OpenRegister,
                  "no such account or a wrong password; registering " + m_Settings.account);
    } else if (is(kAccountTaken) && m_Step == Step::WaitRegisterAnswer) {
        Fail("the account " + m_Settings.account + " exists and refuses this password");
    } else if (is(kRoleNameTaken) && m_Step == Step::WaitCreateRoleAnswer) {
        Enter(Step::CreateRole, "the role name " + m_RoleName + " is taken; trying another");
    } else if (is(kRoleRefused) && m_Step == Step::WaitCreateRoleAnswer) {
        Fail("the server refused to create the role " + m_RoleName);
    }
}

void AutoplayDriver::Enter(Step step, const std::string& line) {
    m_Step = step;
    if (!line.empty())
        m_Print(line);
}

void AutoplayDriver::Succeed(const std::string& line) {
    m_Print(line);
    m_Outcome = true;
}

// Unlike Succeed this prints nothing; the reason is kept for FailureReason.
void AutoplayDriver::Fail(const std::string& reason) {
    m_Failure = reason;
    m_Outcome = false;
}

// Turns a missed widget into a failure that names both the action and the step, and passes the
// result on so that callers enter the next step only on success.
bool AutoplayDriver::Act(bool done, const std::string& what) {
    if (!done)
        Fail("could not " + what + " while " + Describe(m_Step));
    return done;
}

std::string AutoplayDriver::GenerateName(const std::string& prefix, size_t length) {
    // Leaves out l, o, 0 and 1, which are easily confused when read.
    static constexpr std::string_view kAlphabet = "abcdefghijkmnpqrstuvwxyz23456789";
    // The distribution includes its upper bound, hence the - 1.
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    std::string name = prefix;
    // "Hero" with a length of 12 gets 8 random characters; a prefix already that long is returned
    // unchanged.
    while (name.size() < length)
        name += kAlphabet[pick(m_Random)];
    return name;
}

const char* AutoplayDriver::Describe(Step step) const {
    // Indexed by the value of Step, so the texts must keep the order of the enum, and a new step
    // needs its text at the same place.
    static constexpr std::array<const char*, 12> kNames = {
        "waiting for the login screen",
        "logging in",
        "waiting for the login answer",
        "opening the register screen",
        "registering",
        "waiting for the register answer",
        "waiting for the role creation screen",
        "creating a role",
        "confirming the role creation",
        "waiting for the role creation answer",
        "loading the game scene",
        "playing the goal",
    };
    return kNames[static_cast<size_t>(step)];
}
