/*
 * Lets a longer goal run one battle: Judge stores the finish type instead of ending anything.
 */
#include "app/startup/AutoplayFight.h"

AutoplayFight::AutoplayFight(std::string what, Meeting meet)
    : m_What(std::move(what)), m_Meet(std::move(meet)) {}

void AutoplayFight::Meet(Context& context) {
    if (m_Meet)
        m_Meet(context);
}

void AutoplayFight::Judge(Context&, int32_t finishType) {
    m_Result = finishType;
}
