#pragma once

#include "state/Define.h"

#include <functional>
#include <string>
#include <vector>

// What the pool needs of the screen "UI_AdConfirm", the choice between paying with diamonds and
// watching a rewarded video. The screen lives above the application services and implements this,
// so the pool opens it without knowing its class.
class AdConfirmScreen {
public:
    virtual ~AdConfirmScreen() = default;

    virtual void Init(AdType type, std::function<void()> actionDiamond, std::vector<std::string> args) = 0;
};
