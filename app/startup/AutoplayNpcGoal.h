#pragma once

#include "app/startup/AutoplayBattle.h"

// --autoplay=npc: beat the first blocking NPC in the automatic mode; its fence opens (the block is
// among the role's cleared ones). A lost battle wakes the team healed at its stone: it tries again.
class AutoplayNpcGoal : public AutoplayBattle {
public:
    static constexpr int32_t kFirstBlockNpc = 3;
    static constexpr int kTries = 5;

protected:
    void Meet() override;
    void Judge(Context& context, int32_t finishType) override;
    std::string What() const override {
        return "the first blocking NPC (" + std::to_string(kFirstBlockNpc) + ")";
    }

private:
    int m_Tries = 0;
};
