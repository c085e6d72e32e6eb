#pragma once

#include "app/startup/AutoplayBattle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// One battle inside a longer goal: fought through its screens in the automatic mode until the
// avatar is back on the map, keeping the finish type for the goal to judge.
class AutoplayFight : public AutoplayBattle {
public:
    using Meeting = std::function<void(Context&)>;

    // `what` names the opponent in the lines. `meet` runs each frame until the battle shows; none
    // when the battle comes by itself (the server starts a match, a roaming monster touches the
    // avatar).
    explicit AutoplayFight(std::string what, Meeting meet = {});

    // The finish type once back on the map.
    const std::optional<int32_t>& Result() const { return m_Result; }
    // No battle has shown yet.
    bool Waiting() const { return stage == Stage::Meet || stage == Stage::Starting; }

protected:
    void Meet(Context& context) override;
    void Judge(Context& context, int32_t finishType) override;
    std::string What() const override { return m_What; }

private:
    std::string m_What;
    Meeting m_Meet;
    std::optional<int32_t> m_Result;
};
