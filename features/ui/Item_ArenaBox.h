#pragma once

#include "engine/core/Component.h"
#include "features/ArenaBoxInfo.h"

#include <cstdint>
#include <optional>

class TextCountDown;

// One reward box slot. Prefab "Item_ArenaBox": "Node" with "ImageIcon", "NodeLock/TextUnlockTime",
// "NodeUnlocking/TextUnlockingTime" (a TextCountDown), "NodeUnlock/TextGrade"; the root is the button.
class Item_ArenaBox : public engine::Component {
public:
    // A device clock ahead of the server's ends a countdown before the server accepts the finish;
    // the refusal redraws the box, which asks again no sooner than this.
    static constexpr int64_t kFinishRetrySeconds = 5;

    // None hides the box.
    void Init(const std::optional<ArenaBoxInfo>& box);
    void Click();
    void CountDownFinish();

protected:
    void Awake() override;

private:
    void UnlockBox();
    TextCountDown* CountDown();

    std::optional<ArenaBoxInfo> m_Box;
    TextCountDown* m_CountDown = nullptr;
    // Game-clock time of the last finish asked, shared by every box (one unlocks at a time).
    static int64_t s_LastFinishAsked;
};
