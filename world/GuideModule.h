#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"

#include <cstdint>

class GuideScreen;

// The first-steps guide: step k belongs to the story mission 10001 + k. While a step is open and
// the player stands idle in the world with no screen open, it shows the hint "UI_Guide" over the
// main mission row; it asks the server to advance once the step's mission has left the list.
// One for the whole run, on the application root.
class GuideModule : public engine::Component, public FirstInstance<GuideModule> {
public:
    static constexpr int32_t kFirstGuideMission = 10001;
    // Seconds of standing idle before the hint shows.
    static constexpr float kIdleSeconds = 1.8f;

    int32_t guide_max = 3;
    bool isGuideFinish = false;
    bool isGame = false;
    float diffTime = 0;
    GuideScreen* ui = nullptr;

    GuideModule();

    void OnUpdateOtherInfo();
    void OnUpdateMissionInfo();
    void OnSwitchGameState();
    void ResetGuide();
    // The hint screen went back to its pool.
    void CloseUI();

    enum class InputMoment { Held, Pressed };
    // Any key, mouse button or touch held this frame, or pressed in it.
    static bool AnyInput(InputMoment moment);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool CanCountIdle() const;
    void ShowHint();
};
