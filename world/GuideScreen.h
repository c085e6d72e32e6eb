#pragma once

// The guide's hint as the guide opens it; the screen library above implements it.
class GuideScreen {
public:
    virtual ~GuideScreen() = default;
    // Points at the main mission row of the main game screen.
    virtual void Init() = 0;
    virtual void Hide() = 0;
};
