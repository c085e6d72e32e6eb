#pragma once

class MonsterInfo;

// What a catch needs of the screen "UI_MonsterNewInfo": the owned monster to greet. The screen
// lives in a screen library above and implements this, so the battle opens it through the pool
// without knowing its class.
class NewMonsterScreen {
public:
    virtual ~NewMonsterScreen() = default;

    virtual void Init(const MonsterInfo& monster) = 0;
};
