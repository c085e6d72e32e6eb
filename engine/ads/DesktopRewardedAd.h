#pragma once

#include "engine/ads/RewardedAd.h"
#include "engine/core/NodeRef.h"

#include <string>

namespace engine {

struct DesktopAdTiming {
    // From a load to the video being ready.
    float loadSeconds = 1.0f;
    // How long the video plays before it pays out.
    float playSeconds = 5.0f;
    // How long the finished video stays up before it closes by itself.
    float closeAfterRewardSeconds = 2.0f;
};

// A rewarded video that needs no network: a full-screen overlay on a canvas of its own in the
// persistent scene, with a countdown and a progress bar, driven by the frame's unscaled time. The
// reward is earned when the countdown ends; closing before that (the skip button) earns nothing.
class DesktopRewardedAd : public RewardedAd {
public:
    static constexpr const char* kOverlayName = "RewardedVideoOverlay";
    static constexpr const char* kCloseButtonPath = "RewardedVideoOverlay/Panel/BtnClose";
    // The error code of a load for an empty ad unit id.
    static constexpr int kInvalidRequest = 1;

    DesktopRewardedAd(std::string adUnitId, DesktopAdTiming timing);
    ~DesktopRewardedAd() override;

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return m_State == State::Loaded; }
    void Show() override;
    bool IsShowing() const { return m_State == State::Showing; }

    // What the close button does.
    void Close();

protected:
    void Advance(float unscaledDelta) override;

private:
    enum class State { Empty, Loading, Loaded, Showing };

    void AdvanceLoad(float unscaledDelta);
    void AdvancePlay(float unscaledDelta);
    void OpenOverlay();
    void ShowProgress();
    void RemoveOverlay();

    std::string m_AdUnitId;
    DesktopAdTiming m_Timing;
    State m_State = State::Empty;
    float m_Elapsed = 0;
    bool m_Rewarded = false;
    NodeRef m_Overlay;
};

} // namespace engine
