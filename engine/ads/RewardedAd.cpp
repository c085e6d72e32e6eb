/*
 * Holds an ad's notifications as closures in a locked queue and replays them to the owner's
 * handlers from Update. A closure carries only the event's own data and receives the handlers at
 * delivery, so handlers set after an event was queued still hear it.
 */
#include "engine/ads/RewardedAd.h"

namespace engine {

namespace {

void Call(const std::function<void()>& handler) {
    // Calling an empty std::function throws, so events nobody listens to are skipped.
    if (handler)
        handler();
}

} // namespace

void RewardedAd::Update(float unscaledDelta) {
    // Runs first, so what the backend raises here is delivered in this same call.
    Advance(unscaledDelta);
    std::vector<Notification> arrived;
    {
        // Only the swap is locked: a handler that calls LoadAd or Show may post again, which would
        // deadlock if the mutex were still held.
        std::lock_guard lock(m_PendingLock);
        arrived.swap(m_Pending);
    }
    // A copy, so a handler may replace the handlers while they are being called.
    RewardedAdHandlers handlers = m_Handlers;
    for (const Notification& notification : arrived)
        notification(handlers);
}

void RewardedAd::Post(Notification notification) {
    std::lock_guard lock(m_PendingLock);
    m_Pending.push_back(std::move(notification));
}

void RewardedAd::NotifyLoaded() {
    Post([](const RewardedAdHandlers& handlers) { Call(handlers.onAdLoaded); });
}

void RewardedAd::NotifyFailedToLoad(int code, std::string message) {
    Post([code, message = std::move(message)](const RewardedAdHandlers& handlers) {
        if (handlers.onAdFailedToLoad)
            handlers.onAdFailedToLoad(code, message);
    });
}

void RewardedAd::NotifyOpening() {
    Post([](const RewardedAdHandlers& handlers) { Call(handlers.onAdOpening); });
}

void RewardedAd::NotifyFailedToShow() {
    Post([](const RewardedAdHandlers& handlers) { Call(handlers.onAdFailedToShow); });
}

void RewardedAd::NotifyUserEarnedReward() {
    Post([](const RewardedAdHandlers& handlers) { Call(handlers.onUserEarnedReward); });
}

void RewardedAd::NotifyClosed() {
    Post([](const RewardedAdHandlers& handlers) { Call(handlers.onAdClosed); });
}

} // namespace engine
