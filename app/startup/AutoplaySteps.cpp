/*
 * Plays a list of steps, running the current one on each Tick until it returns true. A step that
 * has to wait returns Await's false and is called again on the next Tick, so its function must
 * bear repeated calls. Fail latches the list: later Ticks do nothing.
 */
#include "app/startup/AutoplaySteps.h"

#include "app/PoolManager.h"
#include "app/ScreenTexts.h"

#include <algorithm>

AutoplaySteps::AutoplaySteps(std::string goal, double bound) : m_Goal(std::move(goal)), m_Bound(bound) {}

void AutoplaySteps::Add(std::string doing, Run run) {
    m_Steps.push_back({std::move(doing), std::move(run)});
}

void AutoplaySteps::Tick(Context& context) {
    if (m_Failed || Done())
        return;
    // A negative start marks a step that has not run yet; its clock starts at its first Tick, not
    // when it was added.
    if (m_StepStartedAt < 0)
        m_StepStartedAt = context.elapsed;
    // A step may end the list or fail the goal while it runs.
    if (m_Steps[m_Current].run(context) && !m_Failed && !Done()) {
        // The next step waits for the next Tick, so one Tick never runs two steps.
        ++m_Current;
        m_StepStartedAt = -1;
    }
}

void AutoplaySteps::Finish() {
    m_Current = m_Steps.size();
}

void AutoplaySteps::Restart(const Context& context) {
    m_StepStartedAt = context.elapsed;
}

std::string AutoplaySteps::Doing() const {
    return Done() ? "done" : m_Steps[m_Current].doing;
}

bool AutoplaySteps::Await(Context& context, const std::function<bool()>& condition) {
    return Await(context, condition, m_Bound);
}

bool AutoplaySteps::Await(Context& context, const std::function<bool()>& condition, double seconds) {
    // Tested before the clock, so a condition that holds on a late frame still passes.
    if (condition())
        return true;
    if (Seconds(context) > seconds)
        return Fail(context, "no answer");
    return false;
}

bool AutoplaySteps::ClickOrFail(Context& context, const std::string& path) {
    return context.screens.Click(path) || Fail(context, "cannot click " + path);
}

bool AutoplaySteps::Open(Context& context, const std::string& button, const std::string& key) {
    if (context.screens.Shown("UI_Game")) {
        if (!ClickOrFail(context, "UI_Game/" + button))
            return false;
        context.print(m_Goal + ": clicked UI_Game/" + button);
    } else {
        PoolManager::Instance()->GetPoolUI(key);
        context.print(m_Goal + ": opened " + key + " directly, as UI_Game/" + button +
                      " would (no main screen)");
    }
    // There is no waiting here: the screen has to be shown within this same call.
    return context.screens.Shown(key) || Fail(context, key + " did not open");
}

bool AutoplaySteps::Fail(Context& context, const std::string& why) {
    // Only the first failure is reported; the ones after it just return false.
    if (!m_Failed)
        context.fail(m_Goal + ": " + why + " while " + Doing());
    m_Failed = true;
    return false;
}

bool AutoplaySteps::TipShown(const Context& context, const std::string& text) {
    return std::ranges::find(context.newTips, ScreenTexts::Translate(text)) != context.newTips.end();
}
