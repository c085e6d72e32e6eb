#pragma once

#include "app/startup/AutoplayBattle.h"
#include "app/startup/AutoplayWildWalk.h"

#include <cstddef>

// --autoplay=catch: walk up to a wild monster and throw seal cards at it, weakening it with its
// lightest blow when four did not hold, until it is caught; the collection holds one more monster. A lost
// battle (the team wakes healed at its stone) or a monster the blow knocked out: it tries again
// with another.
class AutoplayCatchGoal : public AutoplayBattle {
public:
    static constexpr int kTries = 3;
    static constexpr int kThrowsBeforeBlow = 4;

    AutoplayCatchGoal();
    ~AutoplayCatchGoal() override;

protected:
    void BeginMeeting(Context& context) override;
    void Meet(Context& context) override { m_Walk.Walk(context); }
    bool AutoMode() const override { return false; }
    void Choose(Context& context) override;
    void Judge(Context& context, int32_t finishType) override;
    std::string What() const override { return "a wild monster to catch"; }

private:
    AutoplayWildWalk m_Walk{AutoplayWildWalk::Aim::Weakest};
    size_t m_CollectionBefore = 0;
    int32_t m_ChoseInRound = 0;
    bool m_Weakened = false;
    int m_Throws = 0;
    int m_Tries = 0;
    // A refused choice (say a card the server counts as spent while the mirror still lists it)
    // reopens the round's choosing: the goal chooses again.
    bool m_Refused = false;
};
