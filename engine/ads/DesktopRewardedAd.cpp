/*
 * Plays a stand-alone rewarded video as a state machine: LoadAd starts a timer, Advance turns
 * Loading into Loaded, Show opens the overlay, and elapsed time or the button ends it. Each step
 * is reported through the base class, which queues it for the owner's handlers. Loading and
 * playing share m_Elapsed, so both starts reset it. Closing leaves the slot Empty, so another
 * LoadAd is needed before the next Show.
 */
#include "engine/ads/DesktopRewardedAd.h"

#include "engine/core/FrameLoop.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace engine {

namespace {

// Above every screen of the game, including the console.
constexpr const char* kOverlayPrefab = R"({
  "name": "RewardedVideoOverlay",
  "components": [{"type": "Canvas", "sortOrder": 1000}],
  "children": [
    {"name": "Backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "color": "#000000F0"}]},
    {"name": "Panel", "rect": {"size": [720, 405]},
     "components": [{"type": "Image", "color": "#1E2A3AFF"}],
     "children": [
       {"name": "TextTitle", "rect": {"position": [0, 110], "size": [640, 60]},
        "components": [{"type": "Text", "text": "Rewarded video", "fontSize": 40, "color": "#FFFFFFFF"}]},
       {"name": "TextCountdown", "rect": {"position": [0, 20], "size": [640, 50]},
        "components": [{"type": "Text", "fontSize": 30, "color": "#FFD966FF"}]},
       {"name": "ProgressBack", "rect": {"position": [0, -60], "size": [560, 24]},
        "components": [{"type": "Image", "color": "#33445AFF", "raycastTarget": false}],
        "children": [
          {"name": "ProgressFill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
           "components": [{"type": "Image", "color": "#3C78D8FF", "fillAmount": 0, "raycastTarget": false}]}
        ]},
       {"name": "BtnClose", "rect": {"position": [0, -140], "size": [200, 60]},
        "components": [{"type": "Image", "color": "#5A6A7AFF"}, {"type": "Button"}],
        "children": [
          {"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
           "components": [{"type": "Text", "text": "Skip", "fontSize": 28, "color": "#FFFFFFFF"}]}
        ]}
     ]}
  ]
})";

// Null when the root reference is empty, the path finds nothing or the node lacks the component,
// so callers test a single pointer.
template <class T> T* ComponentAt(const NodeRef& root, std::string_view path) {
    Node* node = root ? root->Find(path) : nullptr;
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace

DesktopRewardedAd::DesktopRewardedAd(std::string adUnitId, DesktopAdTiming timing)
    : m_AdUnitId(std::move(adUnitId)), m_Timing(timing) {}

DesktopRewardedAd::~DesktopRewardedAd() {
    // The persistent scene owns the overlay, so without this it would stay up after the slot is
    // gone, with a button that calls into a dead object.
    RemoveOverlay();
}

void DesktopRewardedAd::LoadAd(const AdRequest& /*request*/) {
    // Going back to Loading during a video would strand its overlay, since Close acts only while
    // Showing.
    if (m_State == State::Showing)
        return;
    if (m_AdUnitId.empty()) {
        m_State = State::Empty;
        NotifyFailedToLoad(kInvalidRequest, "ad unit id is empty");
        return;
    }
    // A slot that is already Loaded waits again too, and IsLoaded is false until loadSeconds have
    // passed.
    m_State = State::Loading;
    m_Elapsed = 0;
}

void DesktopRewardedAd::Show() {
    // A refused Show leaves the state alone, so a load in progress carries on. The frame loop is
    // needed because its persistent scene holds the overlay.
    if (m_State != State::Loaded || !FrameLoop::CurrentOrNull()) {
        NotifyFailedToShow();
        return;
    }
    m_State = State::Showing;
    // Reset before OpenOverlay, which draws the first countdown from these two fields.
    m_Elapsed = 0;
    m_Rewarded = false;
    OpenOverlay();
    NotifyOpening();
}

void DesktopRewardedAd::Close() {
    // Makes a second close silent, so onAdClosed is queued once per shown video.
    if (m_State != State::Showing)
        return;
    RemoveOverlay();
    m_State = State::Empty;
    NotifyClosed();
}

void DesktopRewardedAd::Advance(float unscaledDelta) {
    if (m_State == State::Loading)
        AdvanceLoad(unscaledDelta);
    else if (m_State == State::Showing)
        AdvancePlay(unscaledDelta);
}

void DesktopRewardedAd::AdvanceLoad(float unscaledDelta) {
    m_Elapsed += unscaledDelta;
    if (m_Elapsed < m_Timing.loadSeconds)
        return;
    m_State = State::Loaded;
    NotifyLoaded();
}

void DesktopRewardedAd::AdvancePlay(float unscaledDelta) {
    m_Elapsed += unscaledDelta;
    // With the default timing the reward comes at 5 s and the close at 7 s. One long frame of 8 s
    // passes both tests and queues the reward before the close.
    if (!m_Rewarded && m_Elapsed >= m_Timing.playSeconds) {
        m_Rewarded = true;
        NotifyUserEarnedReward();
    }
    if (m_Rewarded && m_Elapsed >= m_Timing.playSeconds + m_Timing.closeAfterRewardSeconds) {
        Close();
        return;
    }
    ShowProgress();
}

void DesktopRewardedAd::OpenOverlay() {
    std::unique_ptr<Node> overlay = Prefab::InstantiateText(kOverlayPrefab);
    // Without an overlay the video still counts as showing: the timer runs on to the reward and
    // the close, and ShowProgress finds nothing to update.
    if (!overlay)
        return;
    Node* added = FrameLoop::Current().Scenes().Persistent().Add(std::move(overlay));
    m_Overlay = added->Ref();
    if (auto* button = ComponentAt<Button>(m_Overlay, "Panel/BtnClose"))
        button->onClick.AddListener([this] { Close(); });
    ShowProgress();
}

void DesktopRewardedAd::ShowProgress() {
    // A play time of 0 gives a full bar instead of a division by zero; 2 s of 5 gives 0.4.
    const float share = m_Timing.playSeconds > 0 ? std::min(m_Elapsed / m_Timing.playSeconds, 1.0f) : 1.0f;
    if (auto* fill = ComponentAt<Image>(m_Overlay, "Panel/ProgressBack/ProgressFill"))
        fill->SetFillAmount(share);
    if (auto* countdown = ComponentAt<Text>(m_Overlay, "Panel/TextCountdown")) {
        // Rounded up, so 1.8 s left reads as 2 and the countdown does not show 0 while time
        // remains.
        const int left = static_cast<int>(std::ceil(m_Timing.playSeconds - m_Elapsed));
        countdown->SetText(m_Rewarded ? "Reward earned" : "Reward in " + std::to_string(left) + " s");
    }
    if (auto* label = ComponentAt<Text>(m_Overlay, "Panel/BtnClose/Text"))
        label->SetText(m_Rewarded ? "Close" : "Skip");
}

void DesktopRewardedAd::RemoveOverlay() {
    if (Node* overlay = m_Overlay.Get())
        overlay->Destroy();
    m_Overlay = NodeRef();
}

} // namespace engine
