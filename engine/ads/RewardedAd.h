#pragma once

#include "engine/ads/AdRequest.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// What a rewarded video tells its owner. The reward is earned only for a video watched in full;
// closed comes once per shown video; the two may come in either order.
struct RewardedAdHandlers {
    std::function<void()> onAdLoaded;
    std::function<void(int code, const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdFailedToShow;
    std::function<void()> onUserEarnedReward;
    std::function<void()> onAdClosed;
};

// One rewarded video slot of an advertising provider. A backend may notify from any thread; the
// handlers run only inside Update, which the owner calls once per frame on the main thread.
class RewardedAd {
public:
    RewardedAd() = default;
    virtual ~RewardedAd() = default;
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    void SetHandlers(RewardedAdHandlers handlers) { m_Handlers = std::move(handlers); }

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    // The backend's work for a frame of the given unscaled seconds, then every notification that
    // arrived before, in order. One raised by a handler waits for the next call.
    void Update(float unscaledDelta);

protected:
    virtual void Advance(float /*unscaledDelta*/) {}

    void NotifyLoaded();
    void NotifyFailedToLoad(int code, std::string message);
    void NotifyOpening();
    void NotifyFailedToShow();
    void NotifyUserEarnedReward();
    void NotifyClosed();

private:
    using Notification = std::function<void(const RewardedAdHandlers&)>;

    void Post(Notification notification);

    RewardedAdHandlers m_Handlers;
    std::mutex m_PendingLock;
    std::vector<Notification> m_Pending;
};

} // namespace engine
