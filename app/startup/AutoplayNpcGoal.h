#pragma once

#include "app/startup/AutoplayBattle.h"

// --autoplay=npc: walk to the first blocking NPC, talk through its dialog (its last page starts
// the battle) and beat it in the automatic mode; its fence opens (the block is among the role's
// cleared ones). A lost battle wakes the team healed at its stone: it walks back and tries again.
class AutoplayNpcGoal : public AutoplayBattle {
public:
    static constexpr int32_t kFirstBlockNpc = 3;
    static constexpr int kTries = 5;
    // A walk or talk that has not started the battle by then (the avatar was put back at its stone
    // on the way, say) is started again.
    static constexpr double kWalkSeconds = 30;

protected:
    void BeginMeeting(Context& context) override;
    void Meet(Context& context) override;
    void Judge(Context& context, int32_t finishType) override;
    std::string What() const override {
        return "the first blocking NPC (" + std::to_string(kFirstBlockNpc) + ")";
    }

private:
    int m_Tries = 0;
    double m_WalkStarted = 0;
    bool m_Walking = false;
    bool m_Talking = false;
};
