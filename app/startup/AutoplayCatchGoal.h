#pragma once

#include "app/startup/AutoplayBattle.h"

#include <cstddef>

// --autoplay=catch: throw seal cards at a weak wild monster until it is caught; the collection holds
// one more monster.
class AutoplayCatchGoal : public AutoplayBattle {
protected:
    void Meet() override;
    bool AutoMode() const override { return false; }
    void Choose(Context& context) override;
    void Judge(Context& context, int32_t finishType) override;
    std::string What() const override { return "a wild monster to catch (species 4, level 2)"; }

private:
    size_t m_CollectionBefore = 0;
    int32_t m_ChoseInRound = 0;
};
